#pragma once

class MagazineSession;

// Puts the files the page-turning player reads where it expects them: the whole-magazine
// preview in "all", and the build manifest that builds and saves bind or store.
class PlayerFiles
{
public:
    explicit PlayerFiles(MagazineSession &session);

    // Writes the preview manifest, copies the covers, pages and background into the
    // preview folder, then loads the preview player into the preview slot. Copies that
    // fail leave the old file and report nothing.
    void preparePreview();

    // Run at the start of every build and save: the player template takes its build-time
    // name (a template that already has it is fine), the build manifest is written, the
    // contents record appended while the magazine has a table of contents, and
    // buildPageCount recorded. The caller gives the template its name back on success.
    void prepareBuildFiles();
    void restorePlayerTemplate();

private:
    void copyPreviewPages();

    MagazineSession &m_session;
};
