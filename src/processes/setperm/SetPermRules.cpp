/*
 * Checks the arguments of a chmod or chown and turns failures into text lines and back.
 * parseArguments works from left to right, hands modes to parseMode and names to resolveUser and
 * resolveGroup, and stops at the first argument that does not fit, with the reason as its result.
 * failureLine and parseFailureLine are a pair: they share one errno table and one set of escapes,
 * so a change to one side needs the same change in the other.
 */
#include "SetPermRules.h"

#include <cerrno>
#include <climits>
#include <grp.h>
#include <pwd.h>

namespace SetPermRules {

namespace {

struct ErrnoRow {
    int error;
    const char* name;
};

constexpr ErrnoRow kErrnoNames[] = {
    {EPERM, "EPERM"},       {ENOENT, "ENOENT"},         {EACCES, "EACCES"},   {EOPNOTSUPP, "EOPNOTSUPP"},
    {EROFS, "EROFS"},       {ENOTDIR, "ENOTDIR"},       {ELOOP, "ELOOP"},     {ENAMETOOLONG, "ENAMETOOLONG"},
    {EINVAL, "EINVAL"},     {EIO, "EIO"},               {ENOSPC, "ENOSPC"},   {EDQUOT, "EDQUOT"},
    {ENOMEM, "ENOMEM"},     {EBADF, "EBADF"},           {EMFILE, "EMFILE"},   {ENFILE, "ENFILE"},
    {ESTALE, "ESTALE"},     {EFAULT, "EFAULT"},         {EBUSY, "EBUSY"},     {EOVERFLOW, "EOVERFLOW"},
};

bool allDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// An all-digit id that fits and is not the "unchanged" value of chown.
bool parseID(std::string_view text, unsigned& id)
{
    // Ten digits are enough for a 32-bit id and keep the sum far below the 64-bit limit. Leading
    // zeros count towards the length.
    if (!allDigits(text) || text.size() > 10)
        return false;
    unsigned long long value = 0;
    for (const char c : text)
        value = value * 10 + static_cast<unsigned>(c - '0');
    // With a 32-bit unsigned, 4294967294 is the largest id accepted; 9999999999 passes the length
    // test and is stopped here.
    if (value >= static_cast<unsigned long long>(kUnchanged))
        return false;
    id = static_cast<unsigned>(value);
    return true;
}

// The strings in entry point into the local buffer, which is gone on return, so callers may use
// only the numeric fields such as pw_uid.
template <typename Entry, typename Lookup>
bool lookUp(const std::string& name, Lookup lookup, Entry& entry)
{
    std::vector<char> buffer(16384);
    Entry* found = nullptr;
    for (;;) {
        const int error = lookup(name.c_str(), &entry, buffer.data(), buffer.size(), &found);
        // ERANGE means the buffer was too small. It grows from 16384 to 65536, 262144 and 1048576
        // bytes; ERANGE at the last size counts as not found.
        if (error == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 4);
            continue;
        }
        // A name without an entry can give error 0 with a null result, so both are tested.
        return error == 0 && found != nullptr;
    }
}

void appendEscaped(std::string& out, std::string_view text)
{
    for (const char c : text) {
        // The backslash is escaped too, so that a real backslash followed by n stays distinct from
        // an escaped line feed.
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
}

}

bool parseMode(std::string_view text, unsigned& mode)
{
    // Exactly three digits leave no room for the setuid, setgid and sticky bits.
    if (text.size() != 3)
        return false;
    unsigned value = 0;
    for (const char c : text) {
        if (c < '0' || c > '7')
            return false;
        // "755" goes 7, 61, 493, which is 0755.
        value = value * 8 + static_cast<unsigned>(c - '0');
    }
    mode = value;
    return true;
}

bool resolveUser(const std::string& name, unsigned& uid)
{
    if (parseID(name, uid))
        return true;
    // Digits that parseID refused, such as 4294967295, must not be tried again as an account name.
    if (allDigits(name) || name.empty())
        return false;
    struct passwd entry {};
    if (name == "system" && lookUp(std::string("root"), ::getpwnam_r, entry) && entry.pw_uid == 0) {
        uid = 0;
        return true;
    }
    if (!lookUp(name, ::getpwnam_r, entry))
        return false;
    uid = entry.pw_uid;
    return true;
}

bool resolveGroup(const std::string& name, unsigned& gid)
{
    if (parseID(name, gid))
        return true;
    if (allDigits(name) || name.empty())
        return false;
    struct group entry {};
    if (!lookUp(name, ::getgrnam_r, entry))
        return false;
    gid = entry.gr_gid;
    return true;
}

std::string parseArguments(const std::vector<std::string>& arguments, Change& change,
                           std::vector<std::string>& paths)
{
    // Reset first, so a reused Change keeps no flag or id from an earlier call; an owner or group
    // given as "-" then stays at kUnchanged.
    change = {};
    paths.clear();
    size_t at = 0;
    if (arguments.empty())
        return "no command";
    if (arguments[0] == "chown")
        change.chown = true;
    else if (arguments[0] != "chmod")
        return "unknown command";
    ++at;
    if (at < arguments.size() && arguments[at] == "--recursive") {
        change.recursive = true;
        ++at;
    }
    if (change.chown) {
        if (arguments.size() < at + 2)
            return "missing owner or group";
        const std::string& owner = arguments[at];
        const std::string& group = arguments[at + 1];
        if (owner == "-" && group == "-")
            return "nothing to change";
        if (owner != "-" && !resolveUser(owner, change.uid))
            return "unknown owner";
        if (group != "-" && !resolveGroup(group, change.gid))
            return "unknown group";
        at += 2;
    } else {
        if (at >= arguments.size() || !parseMode(arguments[at], change.mode))
            return "bad mode";
        ++at;
    }
    if (at >= arguments.size() || arguments[at] != "--")
        return "missing --";
    ++at;
    if (at >= arguments.size())
        return "no path";
    // A relative path ends the parse with the earlier paths already in the list, so the caller
    // must test the returned text before using them.
    for (; at < arguments.size(); ++at) {
        if (arguments[at].empty() || arguments[at][0] != '/')
            return "relative path";
        paths.push_back(arguments[at]);
    }
    return {};
}

std::string errnoName(int error)
{
    for (const ErrnoRow& row : kErrnoNames) {
        if (row.error == error)
            return row.name;
    }
    return std::to_string(error);
}

int errnoFromName(std::string_view name)
{
    for (const ErrnoRow& row : kErrnoNames) {
        if (name == row.name)
            return row.error;
    }
    // errnoName writes a plain number for an error without a row, and this reads it back. The
    // INT_MAX bound keeps the cast in range; text that is neither a known name nor such a number
    // becomes EIO.
    unsigned value = 0;
    if (parseID(name, value) && value <= static_cast<unsigned>(INT_MAX))
        return static_cast<int>(value);
    return EIO;
}

std::string failureLine(const Failure& failure)
{
    std::string line = "ERR " + errnoName(failure.error) + ' ';
    appendEscaped(line, failure.path);
    return line;
}

bool parseFailureLine(std::string_view line, Failure& failure)
{
    if (line.substr(0, 4) != "ERR ")
        return false;
    line.remove_prefix(4);
    // The first space ends the errno name; later ones belong to the path.
    const size_t space = line.find(' ');
    if (space == std::string_view::npos)
        return false;
    failure.error = errnoFromName(line.substr(0, space));
    failure.path.clear();
    const std::string_view escaped = line.substr(space + 1);
    for (size_t i = 0; i < escaped.size(); ++i) {
        // A backslash takes the next character with it, so an escaped backslash before an n comes
        // back as backslash and n, not as a line feed. A lone backslash at the end is kept.
        if (escaped[i] == '\\' && i + 1 < escaped.size()) {
            ++i;
            failure.path += escaped[i] == 'n' ? '\n' : escaped[i];
        } else {
            failure.path += escaped[i];
        }
    }
    return true;
}

const char* installedHelperPath()
{
    return PENDRIMORY_SETPERM_HELPER;
}

const char* polkitActionPath()
{
    return PENDRIMORY_SETPERM_ACTION;
}

}
