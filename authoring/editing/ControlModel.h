#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// What each control of the editor shows, kept without any window: the views render it and
// tests read it. Buttons are named by their stem ("cover", "next1"), side-panel buttons by
// their tooltip ("替换当前页"), guide-page buttons by their caption ("创建封面"), menu items
// by their menu and command id.

struct ControlState {
    bool enabled = false;
    bool visible = true;
};

enum class Menu { File, Edit, Preview, Site, Help };

// One of the three movie slots. Every change of movie goes through ShowMovie, which the
// slot records: a view reloads whenever loadCount moves on, even for the same path.
struct MovieSlotState {
    std::string name;
    std::string moviePath;
    bool visible = false;
    bool playing = false;
    bool looping = false;
    int loadCount = 0;
    std::vector<std::string> calls; // "Movie <path>", "Play", "Loop" in the order made
};

// The placeholder path loaded before every real movie so that a reload of the same path
// counts as a new movie. Nothing is ever created there.
inline constexpr const char *PlaceholderMovie = "c://temp//swf//66.swf";

struct SidePanelState {
    bool visible = false;
    bool expanded = true;
    int mode = 1;      // 1 cover or back cover shown, 2 inner page shown
    int guidePage = 1; // the one visible guide page, 1..4
    std::map<std::string, ControlState> buttons;
    std::map<std::string, ControlState> guideButtons;
};

class ControlModel
{
public:
    ControlModel();

    ControlState &button(const std::string &stem);
    const ControlState &button(const std::string &stem) const;
    void enableButtons(const std::vector<std::string> &stems, bool enabled);
    void showButtons(const std::vector<std::string> &stems, bool visible);

    bool menuItemEnabled(Menu menu, int id) const;
    void enableMenuItem(Menu menu, int id, bool enabled);
    void enableMenuItems(Menu menu, int firstId, int lastId, bool enabled);

    SidePanelState &sidePanel() { return m_sidePanel; }
    const SidePanelState &sidePanel() const { return m_sidePanel; }
    ControlState &panelButton(const std::string &tooltip);
    const ControlState &panelButton(const std::string &tooltip) const;
    ControlState &guideButton(const std::string &caption);
    const ControlState &guideButton(const std::string &caption) const;

    MovieSlotState &mainSlot() { return m_slots[0]; }       // "MyFlash"
    MovieSlotState &previewSlot() { return m_slots[1]; }    // "MypreFlash"
    MovieSlotState &contentsSlot() { return m_slots[2]; }   // "MyindexFlash"
    const MovieSlotState &mainSlot() const { return m_slots[0]; }
    const MovieSlotState &previewSlot() const { return m_slots[1]; }
    const MovieSlotState &contentsSlot() const { return m_slots[2]; }

    // The reload sequence: placeholder, Play, the movie, Play, Loop on.
    void showMovie(MovieSlotState &slot, const std::string &moviePath);
    // Shows exactly one slot.
    void showOnly(MovieSlotState &slot);

    std::string pageBox;
    bool pageBoxVisible = true;
    bool preLit = false;         // the pre button shows its lit images while the preview is up
    bool restoreLook = false;    // the max button shows its restore look ("还原")
    bool windowMaximized = false;
    bool windowMinimized = false;
    bool windowClosed = false;
    int minimizeRequests = 0;            // the view minimises the window each time this grows
    std::optional<Menu> menuToPopUp;     // the view pops this menu up, then clears it

    // Stems of the main window's buttons.
    static const std::vector<std::string> &allButtons();
    // The eleven buttons from "cover" to "wizard".
    static const std::vector<std::string> &toolbar();
    // "saved", "upload", "build", "new", "open".
    static const std::vector<std::string> &fileButtons();

private:
    std::map<std::string, ControlState> m_buttons;
    std::map<std::pair<Menu, int>, bool> m_menuItems;
    SidePanelState m_sidePanel;
    MovieSlotState m_slots[3];
};
