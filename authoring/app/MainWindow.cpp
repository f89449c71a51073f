/*
 * Builds the editor's window from fixed tables (menu buttons, toolbar, file buttons, three stacked
 * movie slots, a page-number box and a floating side panel) and wires each control to a call on
 * the Editor. Widgets are never changed from project state directly: the Editor's onChanged runs
 * render(), which reads the ControlModel and applies enabled and visible flags, movie loads,
 * window state and menu pop-ups. Buttons, menu actions and panel buttons are kept in maps under
 * the same stems, ids and captions the model is asked with. Closing always goes through the Editor
 * first, and the window only really closes once the model reports it closed.
 */
#include "authoring/app/MainWindow.h"

#include "authoring/app/Editor.h"
#include "player/view/MovieView.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// stem is both the key sent to Editor::clickButton and the key under which render asks
// model.button for its state; caption is shown as text and tooltip.
struct ButtonText {
    const char *stem;
    const char *caption;
};

// Captions are the buttons' tooltips.
const ButtonText kFileButtons[] = {{"new", "新建杂志"},   {"open", "打开杂志"},   {"edit", "编辑杂志"},
                                   {"pre", "预览杂志"},   {"saved", "保存杂志"},  {"upload", "上传杂志"},
                                   {"build", "生成杂志"}};
const ButtonText kToolbar[] = {{"cover", "插入封面"}, {"back", "插入封底"}, {"index", "制作目录"},
                               {"res", "添加内页"},   {"change", "替换资源"}, {"text", "添加文字"},
                               {"del", "删除"},       {"music", "插入音乐"}, {"bg", "插入背景"},
                               {"icon", "插入图标"},  {"wizard", "显示向导"}};
// Stems containing "menu", and "site", get no click handler in addButton: these buttons only drop
// down their menus.
const ButtonText kMenuButtons[] = {{"filemenu", "文件"}, {"editmenu", "编辑"}, {"premenu", "预览"},
                                   {"site", "网站"},     {"helpmenu", "帮助"}};

// id is the command sent to Editor::onCommand and is also stored in the action's data, so render
// can ask the model whether that item is enabled.
struct MenuItem {
    int id;
    const char *caption;
};
// One list per menu button, in kMenuButtons' order; id 32773 sits in both the file and the preview
// menu, so both actions send the same command.
const std::vector<MenuItem> kMenuItems[] = {
    {{32771, "新建杂志"}, {32772, "打开杂志"}, {32773, "预览杂志"}, {32774, "保存杂志"}, {32775, "上传杂志"},
     {32776, "生成杂志"}, {32777, "退出"}},
    {{32778, "插入封面"}, {32779, "插入封底"}, {32780, "编辑目录"}, {32781, "插入内页"}, {32782, "插入文字"},
     {32783, "删除内页"}, {32784, "替换内页"}, {32785, "插入音乐"}, {32786, "插入背景"}},
    {{32773, "预览杂志"}},
    {{32787, "进入论坛"}, {32788, "下载素材"}, {32789, "下载杂志"}},
    {{32790, "显示向导"}, {32791, "使用帮助"}, {32792, "版本信息"}},
};
// Turns menu index 0–4 into the Menu value the model takes; render also casts menuToPopUp back to
// this index, so the order must match kMenuButtons.
const Menu kMenuOrder[] = {Menu::File, Menu::Edit, Menu::Preview, Menu::Site, Menu::Help};

// Ten captions, laid four per row by buildSidePanel: the tenth (index 9) lands at row 2, column 1.
// Each caption is also its button's key.
const char *kPanelButtons[] = {"替换当前页", "插入音乐", "插入文字", "插入背景", "封面",
                               "上一页",     "下一页",   "封底",     "收缩",     "关闭"};
// Guide page p (counted from 0) is shown when the model's guidePage is p + 1.
const std::vector<const char *> kGuidePages[] = {
    {"快速体验", "查看帮助"}, {"创建封面"}, {"创建内页", "创建封底"}, {"预览杂志", "保存杂志", "生成杂志"}};

} // namespace

MainWindow::MainWindow(Editor &editor, QWidget *parent)
    : QWidget(parent)
    , m_editor(editor)
{
    setWindowTitle(QStringLiteral("Vornmaker"));
    resize(800, 600);
    auto *outer = new QVBoxLayout(this);

    auto *menuRow = new QHBoxLayout;
    // Five matches the lengths of kMenuButtons and kMenuItems; buildMenu(i) stores the menu under
    // m_menus[i], which render reads back.
    for (int i = 0; i < 5; ++i) {
        QToolButton *button = addButton(kMenuButtons[i].stem, QString::fromUtf8(kMenuButtons[i].caption));
        button->setMenu(buildMenu(i));
        button->setPopupMode(QToolButton::InstantPopup);
        menuRow->addWidget(button);
    }
    menuRow->addStretch();
    outer->addLayout(menuRow);

    auto *toolbarRow = new QHBoxLayout;
    for (const auto &item : kToolbar)
        toolbarRow->addWidget(addButton(item.stem, QString::fromUtf8(item.caption)));
    toolbarRow->addStretch();
    outer->addLayout(toolbarRow);

    auto *middle = new QHBoxLayout;
    auto *leftColumn = new QVBoxLayout;
    for (const auto &item : kFileButtons)
        leftColumn->addWidget(addButton(item.stem, QString::fromUtf8(item.caption)));
    leftColumn->addStretch();
    middle->addLayout(leftColumn);
    auto *slotStack = new QGridLayout;
    const char *slotNames[] = {"MyFlash", "MypreFlash", "MyindexFlash"};
    // All three slots go into cell (0, 0), so they stack; render's visibility flags decide which
    // one is seen.
    for (int i = 0; i < 3; ++i) {
        m_slots[i] = movieSlot(QString::fromLatin1(slotNames[i]));
        slotStack->addWidget(m_slots[i], 0, 0);
    }
    // Only the contents slot (index 2) forwards its fsCommand calls to the editor.
    connect(m_slots[2], &MovieView::fsCommand, this, [this](const QString &command, const QString &args) {
        m_editor.onContentsCommand(command.toStdString(), args.toStdString());
    });
    middle->addLayout(slotStack, 1);
    outer->addLayout(middle, 1);

    auto *pageRow = new QHBoxLayout;
    pageRow->addStretch();
    pageRow->addWidget(addButton("next1", QStringLiteral("上一页")));
    m_pageBox = new QLineEdit(this);
    m_pageBox->setMaxLength(2);
    m_pageBox->setFixedWidth(48);
    m_pageBox->setAlignment(Qt::AlignCenter);
    // Together with the length of 2 this admits "" up to "99".
    m_pageBox->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), this));
    m_pageBox->installEventFilter(this);
    // textEdited fires only for the person's edits, not for render's setText, so writing the
    // model's text never echoes back to the editor.
    connect(m_pageBox, &QLineEdit::textEdited, this,
            [this](const QString &typed) { m_editor.setPageBoxText(typed.toStdString()); });
    pageRow->addWidget(m_pageBox);
    pageRow->addWidget(addButton("last1", QStringLiteral("下一页")));
    pageRow->addStretch();
    outer->addLayout(pageRow);

    buildSidePanel();
    // The callback holds this window's pointer; every Editor change from here on repaints the
    // whole window.
    m_editor.onChanged = [this] { render(); };
}

// Records every button in m_buttons under its stem, menu buttons included, so render applies
// model.button(stem) to each one.
QToolButton *MainWindow::addButton(const std::string &stem, const QString &caption)
{
    auto *button = new QToolButton(this);
    button->setText(caption);
    button->setToolTip(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (stem.find("menu") == std::string::npos && stem != "site")
        connect(button, &QToolButton::clicked, this, [this, stem] { m_editor.clickButton(stem); });
    m_buttons[stem] = button;
    return button;
}

QMenu *MainWindow::buildMenu(int menuIndex)
{
    auto *menu = new QMenu(this);
    for (const MenuItem &item : kMenuItems[menuIndex]) {
        QAction *action = menu->addAction(QString::fromUtf8(item.caption));
        action->setData(item.id);
        const int id = item.id;
        connect(action, &QAction::triggered, this, [this, id] { m_editor.onCommand(id); });
    }
    m_menus[menuIndex] = menu;
    return menu;
}

MovieView *MainWindow::movieSlot(const QString &name)
{
    auto *slot = new MovieView(this);
    slot->setObjectName(name);
    slot->setMinimumSize(584, 438);
    return slot;
}

// Qt::Tool makes the panel its own small top-level window, still owned by this one.
void MainWindow::buildSidePanel()
{
    m_sidePanel = new QWidget(this, Qt::Tool);
    m_sidePanel->setWindowTitle(QStringLiteral("向导"));
    auto *layout = new QVBoxLayout(m_sidePanel);
    for (int page = 0; page < 4; ++page) {
        m_guidePages[page] = new QWidget(m_sidePanel);
        auto *pageLayout = new QVBoxLayout(m_guidePages[page]);
        for (const char *caption : kGuidePages[page]) {
            auto *button = new QToolButton(m_guidePages[page]);
            button->setText(QString::fromUtf8(caption));
            const std::string key = caption;
            connect(button, &QToolButton::clicked, this, [this, key] { m_editor.clickGuideButton(key); });
            pageLayout->addWidget(button);
            m_guideButtons[key] = button;
        }
        layout->addWidget(m_guidePages[page]);
    }
    auto *grid = new QGridLayout;
    int index = 0;
    for (const char *tooltip : kPanelButtons) {
        auto *button = new QToolButton(m_sidePanel);
        button->setText(QString::fromUtf8(tooltip));
        button->setToolTip(QString::fromUtf8(tooltip));
        const std::string key = tooltip;
        connect(button, &QToolButton::clicked, this, [this, key] { m_editor.clickPanelButton(key); });
        grid->addWidget(button, index / 4, index % 4);
        m_panelButtons[key] = button;
        ++index;
    }
    layout->addLayout(grid);
}

// A movie is (re)loaded only when the model's loadCount differs from the last one seen: seen 2 and
// model 3 reloads and plays, even with an unchanged path; equal counts only update visibility.
void MainWindow::renderSlot(MovieView *slot, const MovieSlotState &state, int &seenLoads)
{
    slot->setVisible(state.visible);
    if (state.loadCount != seenLoads) {
        // Every load counts as a new movie, also of the same path: the files behind it changed.
        seenLoads = state.loadCount;
        slot->Movie(QString::fromStdString(state.moviePath));
        slot->Play();
        slot->Loop(state.looping);
    }
}

void MainWindow::render()
{
    const ControlModel &model = m_editor.controls();
    for (const auto &[stem, button] : m_buttons) {
        const ControlState &state = model.button(stem);
        button->setEnabled(state.enabled);
        button->setVisible(state.visible);
    }
    for (int i = 0; i < 5; ++i) {
        for (QAction *action : m_menus[i]->actions())
            action->setEnabled(model.menuItemEnabled(kMenuOrder[i], action->data().toInt()));
    }
    m_buttons["pre"]->setDown(model.preLit);
    // Rewritten only on a difference, so text the person is typing is not replaced when it already
    // matches.
    if (m_pageBox->text().toStdString() != model.pageBox)
        m_pageBox->setText(QString::fromStdString(model.pageBox));
    m_pageBox->setVisible(model.pageBoxVisible);

    renderSlot(m_slots[0], model.mainSlot(), m_seenLoads[0]);
    renderSlot(m_slots[1], model.previewSlot(), m_seenLoads[1]);
    renderSlot(m_slots[2], model.contentsSlot(), m_seenLoads[2]);

    const SidePanelState &panel = model.sidePanel();
    // The panel never shows while the main window itself is hidden.
    m_sidePanel->setVisible(panel.visible && isVisible());
    for (int page = 0; page < 4; ++page)
        m_guidePages[page]->setVisible(panel.guidePage == page + 1 && panel.expanded);
    for (const auto &[key, button] : m_panelButtons) {
        const ControlState &state = model.panelButton(key);
        button->setEnabled(state.enabled);
        button->setVisible(state.visible);
    }
    for (const auto &[key, button] : m_guideButtons)
        button->setEnabled(model.guideButton(key).enabled);

    if (model.windowMaximized != isMaximized())
        model.windowMaximized ? showMaximized() : showNormal();
    // minimizeRequests counts requests: each increase since the last render minimizes once.
    if (model.minimizeRequests != m_seenMinimize) {
        m_seenMinimize = model.minimizeRequests;
        showMinimized();
    }
    if (model.menuToPopUp) {
        // The index is copied before menuPoppedUp is reported; it places the menu at x = 8 + 58 ×
        // index, so index 2 pops up at (124, 50) in window coordinates.
        const int index = static_cast<int>(*model.menuToPopUp);
        m_editor.menuPoppedUp();
        m_menus[index]->popup(mapToGlobal(QPoint(8 + 58 * index, 50)));
    }
    // m_closing is set before close() so closeEvent accepts the close, and later renders do not
    // close again.
    if (model.windowClosed && !m_closing) {
        m_closing = true;
        close();
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_closing) {
        m_sidePanel->hide();
        event->accept();
        return;
    }
    // The window frame's close button asks as the skin's close button does.
    event->ignore();
    m_editor.clickButton("close");
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    const bool alt = event->modifiers() & Qt::AltModifier;
    EditorKey key = EditorKey::Other;
    // Keys without a case become EditorKey::Other; Alt is passed separately.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: key = EditorKey::Enter; break;
    case Qt::Key_Escape: key = EditorKey::Escape; break;
    case Qt::Key_F: key = EditorKey::F; break;
    case Qt::Key_E: key = EditorKey::E; break;
    case Qt::Key_W: key = EditorKey::W; break;
    case Qt::Key_H: key = EditorKey::H; break;
    case Qt::Key_Y: key = EditorKey::Y; break;
    default: break;
    }
    // Keys the editor does not take fall through to QWidget's handling.
    if (!m_editor.onKey(key, alt))
        QWidget::keyPressEvent(event);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the page box is sent as a plain Enter and consumed, so the line edit never sees it.
    if (watched == m_pageBox && event->type() == QEvent::KeyPress) {
        const auto *keyEvent = static_cast<QKeyEvent *>(event);
        if (keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter) {
            m_editor.onKey(EditorKey::Enter, false);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
