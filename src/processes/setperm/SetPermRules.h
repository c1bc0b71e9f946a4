#pragma once

// The rules of an owner or mode change, shared by the program (its plain changes) and the
// privileged helper pendrimory-setperm, so both accept and do exactly the same. No Qt here: the
// helper runs as root and links nothing it does not need.

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace SetPermRules {

inline constexpr unsigned kUnchanged = static_cast<unsigned>(-1);   // an id left as it is

struct Change {
    bool chown = false;        // else chmod
    bool recursive = false;
    unsigned mode = 0;         // chmod: 0 to 0777
    unsigned uid = kUnchanged; // chown
    unsigned gid = kUnchanged;
};

struct Failure {
    int error;                 // errno
    std::string path;
};

// Three octal digits, owner first ("755"); false for anything else.
bool parseMode(std::string_view text, unsigned& mode);
// An account name or an all-digit id. "system" names the superuser when the entry called
// root has uid 0 (the program shows root under that name); else it is looked up as it is.
bool resolveUser(const std::string& name, unsigned& uid);
bool resolveGroup(const std::string& name, unsigned& gid);

// The helper's arguments, without the program's own name:
//   chmod [--recursive] MODE -- PATH...
//   chown [--recursive] OWNER|- GROUP|- -- PATH...
// Paths must be absolute. Returns the empty text when accepted, else why not.
std::string parseArguments(const std::vector<std::string>& arguments, Change& change,
                           std::vector<std::string>& paths);

// Applies change to path (and, when recursive, to everything below it without following a
// symbolic link); every failure is appended. A chown changes a link itself; a chmod never
// follows a link: a link met below the path is passed over, a link named as the path fails
// with EOPNOTSUPP. Below the path nothing is reached by a path, so a folder swapped for a link
// while the walk runs never leads it elsewhere; a path whose item changed between its check
// and its opening is left alone (EBUSY). A folder holds a descriptor while the walk is inside.
void apply(const Change& change, const std::string& path, std::vector<Failure>& failures);

// The errno's symbolic name ("EPERM"), or its number for one without a row; and back.
std::string errnoName(int error);
int errnoFromName(std::string_view name);

// An "ERR <errno name> <path>" line, the path with backslash and line feed escaped ("\\",
// "\n") so every failure stays one line; and read back. false for another line.
std::string failureLine(const Failure& failure);
bool parseFailureLine(std::string_view line, Failure& failure);

// Where the installed helper lives and where polkit must find its action.
const char* installedHelperPath();
const char* polkitActionPath();

}
