/*
 * Splits paths at the last '/' and joins them again, keeping the trailing delimiter on the
 * directory part so that DirectoryPart(p) + FileNamePart(p) gives back p.
 */
#include "files/path_names.h"

namespace velkor {

std::string DirectoryPart(const std::string& path) {
    const auto slash = path.rfind(kPathDelimiter);
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileNamePart(const std::string& path) {
    const auto slash = path.rfind(kPathDelimiter);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool HasDirectoryPart(const std::string& path) { return path.find(kPathDelimiter) != std::string::npos; }

std::string JoinPath(const std::string& dir, const std::string& name) {
    // Example: ("", "a") gives "a" and ("d", "a") gives "d/a".
    if (dir.empty() || dir.back() == kPathDelimiter) return dir + name;
    return dir + kPathDelimiter + name;
}

std::string WithExtension(const std::string& fileName, const std::string& extension) {
    const auto dot = fileName.rfind('.');
    // Example: (".tgj", ".tgc") gives ".tgj.tgc", while ("prog", ".tgc") gives "prog.tgc".
    const bool hasExtension = dot != std::string::npos && dot > 0;  // ".tgj" alone is a name
    return (hasExtension ? fileName.substr(0, dot) : fileName) + extension;
}

}  // namespace velkor
