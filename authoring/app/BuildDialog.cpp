/*
 * Holds the window where the person enters the output path and chooses the icon for building a
 * magazine. Each button turns into one editor message sent through the SendMessage callback. The
 * editor writes a chosen path back through showPath. The path text outlives each opening of the
 * dialog because the destructor copies it into a function-local static, and the next constructor
 * fills the field from it.
 */
#include "authoring/app/BuildDialog.h"

#include "authoring/app/EditorCodes.h"
#include "authoring/packaging/MagazineBuild.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The path text belongs to the program, not to one opening of the window: a reopened
// build dialog shows the path of its previous use.
QString &rememberedPath()
{
    // Starts empty, so the first dialog of a run shows an empty path field.
    static QString path;
    return path;
}

} // namespace

BuildDialog::BuildDialog(SendMessage send, UserInterface &person, QWidget *parent)
    : QDialog(parent)
    , m_send(std::move(send))
    , m_person(person)
    , m_path(new QLineEdit(rememberedPath(), this))
{
    setWindowTitle(QStringLiteral("生成杂志"));
    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("保存路径"), this), 0, 0);
    layout->addWidget(m_path, 0, 1, 1, 3);
    auto *browse = new QPushButton(QStringLiteral("浏览"), this);
    layout->addWidget(browse, 0, 4);
    auto *defaultIcon = new QPushButton(QStringLiteral("使用默认图标"), this);
    auto *ownIcon = new QPushButton(QStringLiteral("使用您的图标"), this);
    auto *build = new QPushButton(QStringLiteral("生成杂志"), this);
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    layout->addWidget(defaultIcon, 1, 1);
    layout->addWidget(ownIcon, 1, 2);
    layout->addWidget(build, 2, 3);
    layout->addWidget(cancel, 2, 4);
    // With auto-default off, pressing Enter in the path field does not press the build, cancel or
    // browse button.
    build->setAutoDefault(false);
    cancel->setAutoDefault(false);
    browse->setAutoDefault(false);

    // Browse sends ChooseOutputMessage with empty text, and the chosen path comes back through
    // showPath.
    connect(browse, &QPushButton::clicked, this, [this] { m_send(ChooseOutputMessage, {}); });
    connect(defaultIcon, &QPushButton::clicked, this, [this] { m_send(DefaultIconMessage, {}); });
    connect(ownIcon, &QPushButton::clicked, this, [this] { m_send(ChooseIconMessage, {}); });
    connect(build, &QPushButton::clicked, this, &BuildDialog::buildClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

BuildDialog::~BuildDialog()
{
    // Written on every destruction, whether the dialog was built from, cancelled or closed, so the
    // next dialog starts from this text.
    rememberedPath() = m_path->text();
}

void BuildDialog::showPath(const std::string &path)
{
    m_path->setText(QString::fromStdString(path));
}

void BuildDialog::buildClicked()
{
    const std::string path = m_path->text().toStdString();
    // When validateOutputPath refuses the path, nothing is sent and the dialog stays open with the
    // text as typed.
    if (MagazineBuild::validateOutputPath(path, m_person))
        m_send(BuildMessage, path);
}
