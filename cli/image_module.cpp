#include "cli/image_module.h"

#include <dlfcn.h>

#include <filesystem>

#include "cli/executable_dir.h"
#include "files/file_io.h"

namespace velkor {
namespace {

constexpr const char* kModuleFileName = VELKOR_CLI_IMAGE_MODULE;
constexpr const char* kModuleFolderFromExecutable = VELKOR_CLI_IMAGE_MODULE_FROM_EXECUTABLE;

std::string Normal(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

std::string ModulePath(const std::string& executableDir, std::string& failure) {
    const std::string beside = executableDir + kModuleFileName;
    if (FileExists(beside)) return beside;
    const std::string installedDir = Normal(executableDir + kModuleFolderFromExecutable);
    if (FileExists(installedDir + kModuleFileName)) return installedDir + kModuleFileName;
    failure = std::string("the image module ") + kModuleFileName + " is neither beside velkor-cli in " +
              executableDir + " nor in " + installedDir;
    return {};
}

}  // namespace

std::unique_ptr<CanvasImage> MakeCanvasImage(std::string& failure) {
    const std::string executableDir = ExecutableDir();
    if (executableDir.empty()) {
        failure = "cannot tell which folder velkor-cli is in to find its image module";
        return nullptr;
    }
    const std::string path = ModulePath(executableDir, failure);
    if (path.empty()) return nullptr;
    // Never closed: the canvas and the Qt libraries the module brought in
    // stay until the process ends.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        failure = "cannot open the image module " + path + ": " + dlerror();
        return nullptr;
    }
    auto* make = reinterpret_cast<MakeCanvasImageFunction*>(dlsym(module, kMakeCanvasImageSymbol));
    if (make == nullptr) {
        failure = "the image module " + path + " has no entry point " + kMakeCanvasImageSymbol;
        return nullptr;
    }
    return std::unique_ptr<CanvasImage>(make());
}

}  // namespace velkor
