#pragma once

struct EditingContext;

// The cover and the back cover: taking them in through the tool, showing them (the user's
// picture or the skin's default), replacing them, and beginning to edit at the cover.
class CoverEditing
{
public:
    explicit CoverEditing(EditingContext &context) : m_context(context) {}

    void beginEditing();
    void insertCover();
    void insertBackCover();
    void showCover();
    void showBackCover();
    void replaceCover();
    void replaceBackCover();

    static constexpr const char *CoverFilter = "封面文件(*.jpg)|*.jpg||";
    static constexpr const char *BackCoverFilter = "封底文件(*.jpg)|*.jpg||";

private:
    struct Side;
    static const Side &cover();
    static const Side &backCover();

    void insert(const Side &side);
    void show(const Side &side);
    void replace(const Side &side);
    bool takeIn(const Side &side);
    void setState(const Side &side, int guidePage);

    EditingContext &m_context;
};
