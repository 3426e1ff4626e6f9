#pragma once

#include "files/FieldFiles.h"

#include <string>

// The copies of the layout in tmp/ of the folder written to that outlive a lost
// session: at exit `recovery.field` (the previous one kept as
// `recovery.1.field`, and a marker when it held unsaved changes), and
// `autosave.field` while changes are unsaved. Each with its companion file.
class RecoveryCopies {
public:
    RecoveryCopies(FieldFiles& files, const AppPaths& paths, LogFile& log);

    // Why tmp/ cannot hold the copies; empty when it can.
    std::string folderProblem() const;
    // The copy at exit. The autosave copy is the caller's to remove afterwards,
    // once what went wrong (returned) has been told.
    FileWritten writeAtExit();
    bool autosave();
    void removeAutosave();
    // The copy of a session that ended with unsaved changes, or empty.
    std::string lostSessionCopy() const;
    void forgetLostSession();

private:
    std::string file(const char* name) const;

    FieldFiles& files;
    const AppPaths& paths;
    LogFile& log;
};
