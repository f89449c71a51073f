/*
 * Keeps, as plain data and without widgets, the state of the editor's buttons, side-panel and
 * guide buttons, menu items and three movie slots. The constructor puts every known key into the
 * maps up front. Lookups then use find, so an unknown name throws std::out_of_range instead of
 * adding an entry. showMovie also appends each call to a per-slot trace that can be inspected
 * later.
 */
#include "authoring/editing/ControlModel.h"

#include <stdexcept>

namespace {

const std::vector<std::string> kPanelButtons = {"替换当前页", "插入音乐", "插入文字", "插入背景", "收缩",
                                                 "关闭",       "封面",     "上一页",   "下一页",   "封底"};
const std::vector<std::string> kGuideButtons = {"快速体验", "查看帮助", "创建封面", "创建内页",
                                                 "创建封底", "预览杂志", "保存杂志", "生成杂志"};

// first and last are both included. Preview's single id 32773 also lies inside File's range, which
// is why menu items are keyed by menu and id together.
struct MenuRange {
    Menu menu;
    int first;
    int last;
};
const MenuRange kMenus[] = {
    {Menu::File, 32771, 32777}, {Menu::Edit, 32778, 32786}, {Menu::Preview, 32773, 32773},
    {Menu::Site, 32787, 32789}, {Menu::Help, 32790, 32792},
};

// auto& keeps the map's constness, so one template serves both the const and the non-const
// accessors. The exception message names the kind of control and the key.
template<typename Map>
auto &lookUp(Map &map, const std::string &key, const char *what)
{
    const auto found = map.find(key);
    if (found == map.end())
        throw std::out_of_range(std::string("no such ") + what + ": " + key);
    return found->second;
}

} // namespace

ControlModel::ControlModel()
{
    for (const auto &stem : allButtons())
        m_buttons[stem] = {};
    for (const auto &tooltip : kPanelButtons)
        m_sidePanel.buttons[tooltip] = {true, false};
    for (const auto &caption : kGuideButtons)
        m_sidePanel.guideButtons[caption] = {true, true};
    for (const auto &range : kMenus)
        for (int id = range.first; id <= range.last; ++id)
            m_menuItems[{range.menu, id}] = true;
    m_slots[0].name = "MyFlash";
    m_slots[1].name = "MypreFlash";
    m_slots[2].name = "MyindexFlash";
}

const std::vector<std::string> &ControlModel::allButtons()
{
    // Function-local statics are built once, on the first call, and the same vector is returned
    // every time after that.
    static const std::vector<std::string> stems = {
        "close", "max",  "min",    "filemenu", "editmenu", "premenu", "site",  "helpmenu", "new",
        "open",  "edit", "pre",    "saved",    "upload",   "build",   "cover", "back",     "index",
        "res",   "change", "text", "del",      "music",    "bg",      "icon",  "wizard",   "next1",
        "last1"};
    return stems;
}

const std::vector<std::string> &ControlModel::toolbar()
{
    static const std::vector<std::string> stems = {"cover", "back", "index", "res",  "change", "text",
                                                   "del",   "music", "bg",   "icon", "wizard"};
    return stems;
}

const std::vector<std::string> &ControlModel::fileButtons()
{
    static const std::vector<std::string> stems = {"saved", "upload", "build", "new", "open"};
    return stems;
}

ControlState &ControlModel::button(const std::string &stem)
{
    return lookUp(m_buttons, stem, "button");
}

const ControlState &ControlModel::button(const std::string &stem) const
{
    return lookUp(m_buttons, stem, "button");
}

void ControlModel::enableButtons(const std::vector<std::string> &stems, bool enabled)
{
    // An unknown stem throws partway through, leaving the buttons before it already changed.
    for (const auto &stem : stems)
        button(stem).enabled = enabled;
}

void ControlModel::showButtons(const std::vector<std::string> &stems, bool visible)
{
    for (const auto &stem : stems)
        button(stem).visible = visible;
}

bool ControlModel::menuItemEnabled(Menu menu, int id) const
{
    const auto found = m_menuItems.find({menu, id});
    if (found == m_menuItems.end())
        throw std::out_of_range("no such menu item: " + std::to_string(id));
    return found->second;
}

void ControlModel::enableMenuItem(Menu menu, int id, bool enabled)
{
    const auto found = m_menuItems.find({menu, id});
    if (found == m_menuItems.end())
        throw std::out_of_range("no such menu item: " + std::to_string(id));
    found->second = enabled;
}

void ControlModel::enableMenuItems(Menu menu, int firstId, int lastId, bool enabled)
{
    for (int id = firstId; id <= lastId; ++id)
        enableMenuItem(menu, id, enabled);
}

ControlState &ControlModel::panelButton(const std::string &tooltip)
{
    return lookUp(m_sidePanel.buttons, tooltip, "side-panel button");
}

const ControlState &ControlModel::panelButton(const std::string &tooltip) const
{
    return lookUp(m_sidePanel.buttons, tooltip, "side-panel button");
}

ControlState &ControlModel::guideButton(const std::string &caption)
{
    return lookUp(m_sidePanel.guideButtons, caption, "guide-page button");
}

const ControlState &ControlModel::guideButton(const std::string &caption) const
{
    return lookUp(m_sidePanel.guideButtons, caption, "guide-page button");
}

void ControlModel::showMovie(MovieSlotState &slot, const std::string &moviePath)
{
    // The trace is for inspection; a long session keeps only its recent part.
    constexpr std::size_t kKeptCalls = 200;
    // Once the trace holds more than 200 entries, only the last 100 are kept before appending. For
    // example, 201 entries become 100, and then 105 after this call.
    if (slot.calls.size() > kKeptCalls)
        slot.calls.erase(slot.calls.begin(), slot.calls.end() - kKeptCalls / 2);
    // The placeholder movie is loaded and played first, then the requested movie is loaded, played
    // and set to loop.
    slot.calls.push_back(std::string("Movie ") + PlaceholderMovie);
    slot.calls.push_back("Play");
    slot.calls.push_back("Movie " + moviePath);
    slot.calls.push_back("Play");
    slot.calls.push_back("Loop");
    slot.moviePath = moviePath;
    slot.playing = true;
    slot.looping = true;
    ++slot.loadCount;
}

void ControlModel::showOnly(MovieSlotState &slot)
{
    // Slots are compared by address, so the argument must be one of m_slots. Any other slot object
    // leaves all three hidden.
    for (MovieSlotState &each : m_slots)
        each.visible = (&each == &slot);
}
