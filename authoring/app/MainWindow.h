#pragma once

#include <QWidget>

#include <map>
#include <string>

class Editor;
class MovieView;
class QLineEdit;
class QMenu;
class QToolButton;
class QVBoxLayout;

// The editor's window: renders the control model of the Editor and forwards what the
// person does. It holds no project state of its own.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindow(Editor &editor, QWidget *parent = nullptr);

    // Shows the model as it now stands.
    void render();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *addButton(const std::string &stem, const QString &caption);
    QMenu *buildMenu(int menuIndex);
    void buildSidePanel();
    MovieView *movieSlot(const QString &name);
    static void renderSlot(MovieView *slot, const struct MovieSlotState &state, int &seenLoads);

    Editor &m_editor;
    std::map<std::string, QToolButton *> m_buttons;
    std::map<std::string, QToolButton *> m_panelButtons;
    std::map<std::string, QToolButton *> m_guideButtons;
    std::map<int, QMenu *> m_menus;
    QLineEdit *m_pageBox = nullptr;
    MovieView *m_slots[3] = {};
    int m_seenLoads[3] = {};
    QWidget *m_sidePanel = nullptr;
    QWidget *m_guidePages[4] = {};
    int m_seenMinimize = 0;
    bool m_closing = false;
};
