#pragma once

#include "authoring/editing/ControlModel.h"
#include "authoring/workspace/MagazineSession.h"
#include "authoring/workspace/UserInterface.h"

// What every editing operation works on: the open magazine, the model of the controls and
// the person.
struct EditingContext {
    MagazineSession &session;
    ControlModel &controls;
    UserInterface &ui;

    const Workspace &workspace() const { return session.workspace(); }
    ProjectState &state() { return session.state(); }
    PageList &pages() { return session.pages(); }
    std::string path(const char *format) const { return session.workspace().path(format); }
    std::string path(const char *format, int number) const { return session.workspace().path(format, number); }
};
