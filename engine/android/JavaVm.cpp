/*
 * Finds a JDK's libjvm.so, loads it with dlopen, creates the process's VM through JNI_CreateJavaVM
 * and hands it to JniRuntime::Install. The VM that started is remembered in gVm, so a later Start
 * skips the search and the options and only asks for the bridge. A failure before that point
 * leaves gVm null, and the next Start begins again with the search. The file lookups use the
 * error_code overloads, so a missing or unreadable path counts as not found rather than throwing.
 */
#include "engine/android/JavaVm.h"

#include <dlfcn.h>
#include <jni.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <sstream>
#include <system_error>

#include "engine/Log.h"
#include "engine/android/JniRuntime.h"

namespace engine::android {
namespace {

namespace fs = std::filesystem;
using CreateJavaVm = jint (*)(JavaVM**, void**, void*);

// Held through the whole of Start, so two threads cannot both see gVm null and both create a VM.
std::mutex gStartLock;
JavaVM* gVm = nullptr;

std::optional<fs::path> LibJvmIn(const fs::path& home) {
    std::error_code error;
    for (const char* relative : {"lib/server/libjvm.so", "jre/lib/server/libjvm.so"}) {
        const fs::path candidate = home / relative;
        if (fs::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

/// The JDK home of the `java` command on the PATH (…/bin/java, links followed).
std::optional<fs::path> JavaOnPath() {
    const char* path = std::getenv("PATH");
    if (path == nullptr) {
        return std::nullopt;
    }
    // Example: /usr/bin/java linking to /opt/jdk/bin/java gives /opt/jdk, two parents up from the
    // real file. An empty PATH entry is passed over.
    std::stringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        std::error_code error;
        const fs::path java = fs::path(folder) / "java";
        if (!folder.empty() && fs::exists(java, error)) {
            const fs::path real = fs::canonical(java, error);
            if (!error) {
                return real.parent_path().parent_path();
            }
        }
    }
    return std::nullopt;
}

fs::path ExecutableFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self.parent_path();
}

}  // namespace

std::optional<fs::path> JavaVm::FindLibJvm() {
    // JAVA_HOME, when set, is the one to use, as for the JDK's own tools.
    if (const char* home = std::getenv("JAVA_HOME"); home != nullptr && *home != '\0') {
        // No fallback here: a JAVA_HOME without a libjvm.so ends the search, and Start names that
        // folder in its error.
        return LibJvmIn(home);
    }
    std::vector<fs::path> homes{CUBELANE_JDK_HOME};
    if (auto onPath = JavaOnPath()) {
        homes.push_back(*onPath);
    }
    homes.emplace_back("/usr/lib/jvm/default-java");
    for (const fs::path& home : homes) {
        if (auto found = LibJvmIn(home)) {
            return found;
        }
    }
    return std::nullopt;
}

fs::path JavaVm::ProjectJar(const std::string& name) {
    const fs::path built = fs::path(CUBELANE_JAVA_DIR) / name;
    std::error_code error;
    if (fs::is_regular_file(built, error)) {
        return built;
    }
    // Returned without checking that it exists. For a binary in /opt/game/bin this is
    // /opt/game/bin/../share/cubelane/java/ plus the name.
    return ExecutableFolder() / "../share/cubelane/java" / name;
}

std::shared_ptr<JniRuntime> JavaVm::Start(const Options& options, std::string& error) {
    std::lock_guard lock(gStartLock);
    if (gVm != nullptr) {
        return JniRuntime::Install(gVm);
    }
    const auto library = FindLibJvm();
    if (!library) {
        const char* home = std::getenv("JAVA_HOME");
        error = home != nullptr && *home != '\0'
                    ? "no Java VM: JAVA_HOME (" + std::string(home) + ") has no lib/server/libjvm.so"
                    : "no Java VM found (install openjdk-17-jdk-headless, or set JAVA_HOME to a JDK)";
        return nullptr;
    }
    // Never closed: the VM cannot be unloaded.
    void* handle = dlopen(library->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        error = "cannot load " + library->string() + ": " + dlerror();
        return nullptr;
    }
    auto create = reinterpret_cast<CreateJavaVm>(dlsym(handle, "JNI_CreateJavaVM"));
    if (create == nullptr) {
        error = library->string() + " has no JNI_CreateJavaVM";
        return nullptr;
    }
    std::string classPath = "-Djava.class.path=";
    for (std::size_t i = 0; i < options.classPath.size(); ++i) {
        classPath += (i == 0 ? "" : ":") + options.classPath[i].string();
    }
    // The app owns SIGINT, SIGTERM, SIGHUP and SIGQUIT (they quit and save); the VM keeps only
    // the signals it needs itself.
    std::vector<std::string> texts{classPath, "-Xrs"};
    texts.insert(texts.end(), options.vmOptions.begin(), options.vmOptions.end());
    // These options point into the strings of `texts`, so `texts` must have its final size before
    // this loop and outlive the create call.
    std::vector<JavaVMOption> vmOptions;
    for (std::string& text : texts) {
        vmOptions.push_back(JavaVMOption{text.data(), nullptr});
    }
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    // An option the VM does not know makes creation fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    const jint status = create(&vm, reinterpret_cast<void**>(&env), &args);
    if (status != JNI_OK) {
        error = "the Java VM of " + library->string() + " did not start (JNI error " +
                std::to_string(status) + ")";
        return nullptr;
    }
    // Set before the bridge is installed: if Install fails, the next Start tries Install again on
    // this VM and does not create a second one.
    gVm = vm;
    Log::Info("Java VM started from " + library->string());
    auto runtime = JniRuntime::Install(vm);
    if (!runtime) {
        error = "the Java VM has no org.cubelane.bridge.NativeProxy (class path: " +
                classPath.substr(std::string("-Djava.class.path=").size()) + ")";
    }
    return runtime;
}

}  // namespace engine::android
