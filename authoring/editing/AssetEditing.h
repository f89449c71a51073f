/*
 * Editor actions that act on a shared EditingContext. The context is held by reference and must
 * outlive this object.
 */
#pragma once

struct EditingContext;

// Background music, background picture and the icon of the built magazine.
class AssetEditing
{
public:
    explicit AssetEditing(EditingContext &context) : m_context(context) {}

    // The filters use the "label|pattern||" form, which ends with a double bar.
    static constexpr const char *MusicFilter = "音乐文件(*.mp3)|*.mp3||";
    static constexpr const char *BackgroundFilter = "背景文件(*.jpg)|*.jpg||";
    static constexpr const char *IconFilter = "ICONS (*.ico)|*.ico||";
    static constexpr const char *BackgroundImported = "导入成功，请在预览模式中观看!";

    void insertMusic();
    void insertBackground();
    void chooseIcon();
    void useDefaultIcon();

private:
    void restoreEditingLayout();

    EditingContext &m_context;
};
