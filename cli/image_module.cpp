/*
 * Finds the image module, loads it with dlopen and looks its entry points up by name.
 * MakeCanvasImage and MakeCanvasBitmap call one of its factories for a CanvasImage, and
 * WritePixelImage hands pixels to its writer. OpenModule searches and loads only on its first call
 * and keeps the handle, or the reason it failed, in statics, so every later call gets the same
 * result without searching again. Each reason travels back to the caller through the failure
 * string.
 */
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

// Looks beside the executable first, then in the install folder. lexically_normal removes "." and
// ".." parts without touching the file system, so the path in the message is tidy.
std::string ModulePath(const std::string& executableDir, std::string& failure) {
    const std::string beside = executableDir + kModuleFileName;
    if (FileExists(beside)) return beside;
    const std::string installedDir = Normal(executableDir + kModuleFolderFromExecutable);
    if (FileExists(installedDir + kModuleFileName)) return installedDir + kModuleFileName;
    failure = std::string("the image module ") + kModuleFileName + " is neither beside velkor-cli in " +
              executableDir + " nor in " + installedDir;
    return {};
}

// The module, opened once. Never closed: the canvases and the Qt libraries
// the module brought in stay until the process ends.
void* OpenModule(std::string& failure) {
    static void* module = nullptr;
    static std::string openFailure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        const std::string executableDir = ExecutableDir();
        const std::string path =
            executableDir.empty() ? std::string() : ModulePath(executableDir, openFailure);
        // With no executable folder there is nowhere to search; ModulePath is skipped and this
        // becomes the reason.
        if (executableDir.empty()) openFailure = "cannot tell which folder velkor-cli is in to find its image module";
        if (!path.empty()) {
            // RTLD_NOW resolves every symbol at load time, so a library the module lacks makes
            // this call fail rather than a later one. RTLD_LOCAL keeps the module's symbols out of
            // the global namespace.
            module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (module == nullptr) openFailure = "cannot open the image module " + path + ": " + dlerror();
        }
    }
    // A failed open is tried only once, and every later caller gets the same stored reason.
    if (module == nullptr) failure = openFailure;
    return module;
}

template <typename Function>
Function* ModuleFunction(const char* symbol, std::string& failure) {
    void* module = OpenModule(failure);
    if (module == nullptr) return nullptr;
    // dlsym returns void*; the entry point is cast to the function type it was compiled against.
    auto* function = reinterpret_cast<Function*>(dlsym(module, symbol));
    if (function == nullptr) failure = std::string("the image module has no entry point ") + symbol;
    return function;
}

std::unique_ptr<CanvasImage> MakeCanvas(const char* symbol, std::string& failure) {
    auto* make = ModuleFunction<MakeCanvasImageFunction>(symbol, failure);
    // The module allocates the canvas with new, and ownership passes to the caller's unique_ptr.
    return make == nullptr ? nullptr : std::unique_ptr<CanvasImage>(make());
}

}  // namespace

std::unique_ptr<CanvasImage> MakeCanvasImage(std::string& failure) {
    return MakeCanvas(kMakeCanvasImageSymbol, failure);
}

std::unique_ptr<CanvasImage> MakeCanvasBitmap(std::string& failure) {
    return MakeCanvas(kMakeCanvasBitmapSymbol, failure);
}

bool WritePixelImage(const std::vector<Rgb>& pixels, const std::string& path, std::string& failure) {
    auto* write = ModuleFunction<WritePixelImageFunction>(kWritePixelImageSymbol, failure);
    if (write == nullptr) {
        // Prefixes the file name, so the message reads the same as the module's own write
        // failures.
        failure = "Cannot write image file \"" + path + "\": " + failure;
        return false;
    }
    return write(pixels, path, failure);
}

}  // namespace velkor
