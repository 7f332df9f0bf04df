#pragma once
// The path pieces the file commands remember per slot: directories keep
// their trailing delimiter, so a directory and a file name join by simple
// concatenation.
#include <string>

namespace velkor {

constexpr char kPathDelimiter = '/';

// "dir/sub/prog.tgj" -> "dir/sub/"; "" when the path has no directory part.
std::string DirectoryPart(const std::string& path);
// "dir/sub/prog.tgj" -> "prog.tgj".
std::string FileNamePart(const std::string& path);
bool HasDirectoryPart(const std::string& path);
// dir followed by a delimiter (unless it already ends in one) and name.
std::string JoinPath(const std::string& dir, const std::string& name);
// The name with its extension, if any, replaced: ("prog.tgj", ".tgc") -> "prog.tgc".
std::string WithExtension(const std::string& fileName, const std::string& extension);

}  // namespace velkor
