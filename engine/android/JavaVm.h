#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::android {

class JniRuntime;

/// The Java VM embedded in a desktop process (a phone brings its own): loaded from the JDK at
/// run time, started once, never stopped (a process can start only one). Not for Android.
class JavaVm {
public:
    struct Options {
        /// Jars and class folders.
        std::vector<std::filesystem::path> classPath;
        /// More VM options, such as "-Xcheck:jni" (the VM also reads JAVA_TOOL_OPTIONS).
        std::vector<std::string> vmOptions;
    };

    /// The bridge over the process's VM, started now with `options` or earlier with whatever
    /// options it had; null with `error` saying why when there is no VM to start.
    static std::shared_ptr<JniRuntime> Start(const Options& options, std::string& error);

    /// libjvm.so of the JDK in JAVA_HOME when that is set; else of the JDK the game was built
    /// with, of the `java` on the PATH, or of the system's default Java, the first that exists.
    static std::optional<std::filesystem::path> FindLibJvm();

    /// A jar the project builds: in the build tree, else beside an installed binary.
    static std::filesystem::path ProjectJar(const std::string& name);
};

}  // namespace engine::android
