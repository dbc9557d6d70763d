#pragma once
// Paths below the GameFolder. A backslash in a documented name means the
// platform's separator. Names below the GameFolder match without regard to
// case, component by component; an exact match wins.
#include <string>
#include <vector>

namespace qen {

char PathSeparator();  // '\\' on Windows, '/' elsewhere

// Folder text with exactly one trailing separator (an empty text stays empty).
std::string WithTrailingSeparator(const std::string& folder);

// folder as an absolute path, against the current folder when it is relative,
// with one trailing separator (an empty text stays empty).
std::string AbsoluteFolder(const std::string& folder);

// Name of the entry of folder whose name equals name without regard to case,
// as stored on disk; exact match first. Empty when there is none.
std::string FindEntryNoCase(const std::string& folder, const std::string& name);

// folder + components, each component resolved without regard to case against
// what exists; a component that does not exist keeps the given spelling (so a
// new file reuses an existing name of another case, else the given name).
std::string ResolveNoCase(const std::string& folder, const std::vector<std::string>& components);

// File names in folder matching a wildcard pattern ('*', '?') without regard to
// case, regular files only, names as stored, in the order Windows lists them:
// by the upper-case form of the name, compared code unit by code unit.
std::vector<std::string> ListMatching(const std::string& folder, const std::string& pattern);

bool FileExists(const std::string& path);       // a regular file
bool DirectoryExists(const std::string& path);
long long FileSize(const std::string& path);    // -1 when missing
bool RemoveFile(const std::string& path);       // true when gone afterwards

// Folder of the running program, with a trailing separator.
std::string ProgramFolder();

}  // namespace qen
