/*
 * Carries calls both ways between C++ and the process's Java VM. Install fills gBridge with the
 * classes and method ids that the rest reads, so it must succeed before other calls. Outgoing
 * calls get this thread's JNIEnv from Env, open a LocalFrame, turn their arguments into JNI values
 * plus a signature, look the method up by that signature and go through CallTarget; Failed then
 * logs and clears an exception. Incoming calls reach NativeInvoke with a handle, which
 * ProxyRegistry maps back to the native proxy, until NativeRelease drops that handle.
 */
#include "engine/android/JniRuntime.h"

#include <atomic>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/android/JavaObject.h"
#include "engine/android/JavaProxy.h"
#include "engine/android/ModifiedUtf8.h"

namespace engine::android {
namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;
constexpr const char* kHelperClass = "org/cubelane/bridge/NativeProxy";

// What every call needs, found once on a thread that sees the app's classes.
struct Bridge {
    JavaVM* vm = nullptr;
    jclass helper = nullptr;  // global references
    jclass integerClass = nullptr;
    jclass booleanClass = nullptr;
    jclass longClass = nullptr;
    jclass floatClass = nullptr;
    jclass stringClass = nullptr;
    jmethodID create = nullptr;
    jmethodID findClass = nullptr;
    jmethodID intValue = nullptr;
    jmethodID booleanValue = nullptr;
    jmethodID longValue = nullptr;
    jmethodID floatValue = nullptr;
    jmethodID toString = nullptr;  // Object.toString, for exceptions
};

// Filled in under gInstallLock by Install and read without a lock afterwards. The method ids of
// the classes below stay valid because the global references keep those classes loaded.
Bridge gBridge;
std::mutex gInstallLock;
std::shared_ptr<JniRuntime> gRuntime;

/// A native thread's attachment to the VM, undone when the thread ends.
class ThreadAttachment {
public:
    // Runs at thread exit, as the only instance is thread_local in Env. A thread that the VM
    // already knew gets its JNIEnv from GetEnv before that instance is made, so it is not detached
    // here.
    ~ThreadAttachment() {
        if (env_ != nullptr) {
            gBridge.vm->DetachCurrentThread();
        }
    }

    JNIEnv* Attach() {
        if (env_ == nullptr) {
            JavaVMAttachArgs args{kJniVersion, const_cast<char*>("cubelane native"), nullptr};
#ifdef __ANDROID__
            // Android's jni.h declares this parameter as JNIEnv**, the JDK's as void**.
            JNIEnv** out = &env_;
#else
            void** out = reinterpret_cast<void**>(&env_);
#endif
            // A daemon attachment does not make a closing VM wait for this thread. On failure env_
            // stays null, so the next call tries again.
            if (gBridge.vm->AttachCurrentThreadAsDaemon(out, &args) != JNI_OK) {
                env_ = nullptr;
                Log::Error("Java bridge: cannot attach this thread to the Java VM");
            }
        }
        return env_;
    }

private:
    JNIEnv* env_ = nullptr;
};

// The JNIEnv of the calling thread, or null when it cannot be attached. A JNIEnv belongs to one
// thread, so callers fetch it for each call and do not store it across threads. Once attached, a
// thread is answered by GetEnv. gBridge.vm must be set first.
JNIEnv* Env() {
    JNIEnv* env = nullptr;
    if (gBridge.vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) == JNI_OK) {
        return env;
    }
    thread_local ThreadAttachment attachment;
    return attachment.Attach();
}

/// Every local reference made while it lives goes with it; `keep` survives as a new local
/// reference in the frame outside.
class LocalFrame {
public:
    LocalFrame(JNIEnv* env, std::size_t references) : env_(env) {
        // The 8 are spare room for references the callers do not count: a call with 2 arguments
        // asks for 2 + 4 + 8 = 14. A failed push leaves an OutOfMemoryError pending, hence the
        // clear below.
        ok_ = env_->PushLocalFrame(static_cast<jint>(references + 8)) == JNI_OK;
        if (!ok_) {
            env_->ExceptionClear();
            Log::Error("Java bridge: out of local references");
        }
    }
    ~LocalFrame() {
        if (ok_) {
            // Passing null carries no reference out, so a result must already be a C++ value or a
            // global reference when the frame ends.
            env_->PopLocalFrame(nullptr);
        }
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

    bool Ok() const { return ok_; }

private:
    JNIEnv* env_;
    bool ok_ = false;
};

// Signatures and JNI names take slashes: "java.lang.String" becomes "java/lang/String".
std::string Slashed(std::string_view className) {
    std::string name(className);
    for (char& c : name) {
        if (c == '.') {
            c = '/';
        }
    }
    return name;
}

// Java text as standard UTF-8. A null string and one whose characters cannot be fetched both come
// back empty, so the caller cannot tell them from "".
std::string FromJava(JNIEnv* env, jstring text) {
    if (text == nullptr) {
        return {};
    }
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (chars == nullptr) {
        env->ExceptionClear();
        return {};
    }
    // Reading up to the terminating zero loses nothing: modified UTF-8 writes U+0000 inside the
    // text as two nonzero bytes.
    std::string value = FromModifiedUtf8(chars);
    env->ReleaseStringUTFChars(text, chars);
    return value;
}

// Gives a new local reference, which the caller deletes or leaves to its frame.
jstring ToJava(JNIEnv* env, std::string_view text) {
    return env->NewStringUTF(ToModifiedUtf8(text).c_str());
}

/// A pending Java exception is logged with what failed and cleared: the next JNI call must not
/// find it.
bool Failed(JNIEnv* env, std::string_view what) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before toString is called, since JNI does not allow ordinary calls while an
    // exception is pending. toString can throw too; that second exception is dropped and the text
    // stays "unknown exception".
    env->ExceptionClear();
    std::string text = "unknown exception";
    if (thrown != nullptr && gBridge.toString != nullptr) {
        auto described = static_cast<jstring>(env->CallObjectMethod(thrown, gBridge.toString));
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else {
            text = FromJava(env, described);
        }
        env->DeleteLocalRef(described);
    }
    env->DeleteLocalRef(thrown);
    Log::Error("Java bridge: " + std::string(what) + " failed: " + text);
    return true;
}

/// A class by name through the app's class loader (JNI's FindClass on a thread the bridge
/// attached finds only system classes). A local reference, or null (logged).
jclass FindAppClass(JNIEnv* env, std::string_view className) {
    jstring name = ToJava(env, className);
    // Needs the helper class from Prepare. The name goes over as the caller wrote it, with dots,
    // unlike the slashed form used in signatures.
    auto type =
        static_cast<jclass>(env->CallStaticObjectMethod(gBridge.helper, gBridge.findClass, name));
    env->DeleteLocalRef(name);
    if (Failed(env, "class " + std::string(className))) {
        return nullptr;
    }
    return type;
}

// ---- Proxies ------------------------------------------------------------------------------

/// Native proxies by the handle their Java side holds, and the Java side by native proxy (a
/// weak reference, so the same native proxy keeps one Java face while Java keeps it).
class ProxyRegistry {
public:
    /// A local reference to the Java face of `proxy`, made on first need; null (logged) when it
    /// cannot be made.
    jobject JavaFace(JNIEnv* env, const JavaProxyRef& proxy) {
        {
            std::lock_guard lock(mutex_);
            if (auto found = faces_.find(proxy.get()); found != faces_.end()) {
                // A weak reference whose object was collected gives null here. A live one becomes
                // a strong local reference, so the face cannot vanish while the caller uses it.
                if (jobject alive = env->NewLocalRef(found->second.face)) {
                    return alive;
                }
                // Collected, its release not yet come: the new face gets a new handle.
                env->DeleteWeakGlobalRef(found->second.face);
                faces_.erase(found);
            }
        }
        const jlong handle = nextHandle_++;
        {
            // Entered before Java runs, so the handle can be resolved as soon as the new face is
            // called. The lock is not held across NativeProxy.create, because a release arriving
            // meanwhile needs the same lock.
            std::lock_guard lock(mutex_);
            proxies_[handle] = proxy;
        }
        jstring iface = ToJava(env, proxy->InterfaceName());
        jobject made = env->CallStaticObjectMethod(gBridge.helper, gBridge.create, iface, handle);
        env->DeleteLocalRef(iface);
        if (Failed(env, "NativeProxy.create " + proxy->InterfaceName()) || made == nullptr) {
            // Takes back the entry made above, or the registry would hold the proxy with no Java
            // face left to release it.
            Release(handle);
            return nullptr;
        }
        std::lock_guard lock(mutex_);
        // The registry keeps only a weak reference, so Java alone decides how long the face lives.
        // The caller gets the strong local one.
        faces_[proxy.get()] = Face{handle, env->NewWeakGlobalRef(made)};
        return made;
    }

    // Returns a shared reference, so a proxy found here survives its call even if Java releases
    // the handle meanwhile.
    JavaProxyRef Find(jlong handle) {
        std::lock_guard lock(mutex_);
        auto found = proxies_.find(handle);
        return found != proxies_.end() ? found->second : nullptr;
    }

    /// Java has collected the face of `handle`: the native proxy is no longer held for it.
    void Release(jlong handle) {
        JavaProxyRef dropped;  // destroyed outside the lock
        // Declared after `dropped`, so it unlocks first; a proxy's destructor can then lead back
        // into the registry without blocking on this mutex.
        std::lock_guard lock(mutex_);
        auto found = proxies_.find(handle);
        if (found == proxies_.end()) {
            return;
        }
        dropped = std::move(found->second);
        proxies_.erase(found);
        // The handle must match because a newer face may have replaced the released one. If the
        // face of handle 5 was collected and JavaFace made handle 9, a late Release(5) drops only
        // entry 5 and leaves the face of 9 in place.
        if (auto face = faces_.find(dropped.get());
            face != faces_.end() && face->second.handle == handle) {
            if (JNIEnv* env = Env()) {
                env->DeleteWeakGlobalRef(face->second.face);
            }
            faces_.erase(face);
        }
    }

    // Counts handles: a proxy given a new face before the release of its old one arrived counts
    // twice until then.
    std::size_t Live() {
        std::lock_guard lock(mutex_);
        return proxies_.size();
    }

private:
    struct Face {
        jlong handle;
        jweak face;
    };

    std::mutex mutex_;
    // Owns the proxies. The entry under a face's handle keeps that proxy alive, so the raw address
    // used as key in faces_ is not taken by another proxy meanwhile.
    std::map<jlong, JavaProxyRef> proxies_;
    std::map<const JavaProxy*, Face> faces_;
    // Atomic because JavaFace takes a number without the lock. Numbers are not reused, so a late
    // call with an old handle cannot reach a different proxy.
    std::atomic<jlong> nextHandle_{1};
};

ProxyRegistry& Proxies() {
    static ProxyRegistry* registry = new ProxyRegistry();  // Java threads may call at exit
    return *registry;
}

// ---- Calls --------------------------------------------------------------------------------

class JniObject;

// JNI matches signatures exactly, so JavaType::Object finds only a method declared to return
// java.lang.Object, not one declared with a more specific class.
const char* SignatureOf(JavaType type) {
    switch (type) {
        case JavaType::Void:
            return "V";
        case JavaType::Boolean:
            return "Z";
        case JavaType::Int:
            return "I";
        case JavaType::Long:
            return "J";
        case JavaType::Float:
            return "F";
        case JavaType::String:
            return "Ljava/lang/String;";
        case JavaType::Object:
            return "Ljava/lang/Object;";
    }
    return "V";
}

/// A method to call: on an object, or static on a class.
struct Target {
    // Borrowed references. A null object selects the static call on `type`; otherwise `type` is
    // unused.
    jobject object = nullptr;
    jclass type = nullptr;
    jmethodID id = nullptr;
};

/// The arguments of one call as JNI values and the signature they make. Local references made
/// here belong to the caller's frame.
struct Arguments {
    std::vector<jvalue> values;
    std::string signature = "(";
    // False when a proxy argument got no Java face. The values and signature are then incomplete
    // and must not be used for a lookup or a call.
    bool ok = true;

    Arguments(JNIEnv* env, std::span<const JavaValue> args, JavaType result);

private:
    void Add(JNIEnv* env, const JavaValue& arg);
};

JavaValue CallTarget(JNIEnv* env, const Target& target, const jvalue* args, JavaType result);

class JniObject final : public JavaObject {
public:
    // A global reference outlives the frame that `object` came from and can be used on other
    // threads.
    JniObject(JNIEnv* env, jobject object) : object_(env->NewGlobalRef(object)) {}
    ~JniObject() override {
        // The last owner may let go on a thread new to the VM, so this too goes through Env, which
        // attaches it if needed.
        if (JNIEnv* env = Env()) {
            env->DeleteGlobalRef(object_);
        }
    }
    JniObject(const JniObject&) = delete;
    JniObject& operator=(const JniObject&) = delete;

    jobject Get() const { return object_; }

    JavaValue Call(std::string_view method, std::span<const JavaValue> args,
                   JavaType result) override {
        JNIEnv* env = Env();
        if (env == nullptr) {
            return {};
        }
        LocalFrame frame(env, args.size() + 4);
        if (!frame.Ok()) {
            return {};
        }
        Arguments converted(env, args, result);
        if (!converted.ok) {
            return {};
        }
        // Taken from the object itself, so no class loader is involved and methods of its actual
        // class are found.
        jclass type = env->GetObjectClass(object_);
        jmethodID id =
            env->GetMethodID(type, std::string(method).c_str(), converted.signature.c_str());
        if (Failed(env, std::string(method) + converted.signature)) {
            return {};
        }
        // After a Java exception `answer` may hold a meaningless value; the Failed check that
        // follows replaces it with monostate.
        JavaValue answer = CallTarget(env, Target{object_, nullptr, id}, converted.values.data(),
                                      result);
        return Failed(env, method) ? JavaValue{} : answer;
    }

private:
    jobject object_;
};

// Builds the values and the signature in one pass, so they cannot disagree. The C++ types alone
// pick the overload: an int32 and a string with a Boolean result make "(ILjava/lang/String;)Z".
// The loop stops at the first argument that fails.
Arguments::Arguments(JNIEnv* env, std::span<const JavaValue> args, JavaType result) {
    values.resize(args.size());
    for (std::size_t i = 0; i < args.size() && ok; ++i) {
        const JavaValue& arg = args[i];
        jvalue& out = values[i];
        if (auto* b = std::get_if<bool>(&arg)) {
            out.z = *b ? JNI_TRUE : JNI_FALSE;
            signature += "Z";
        } else if (auto* n = std::get_if<std::int32_t>(&arg)) {
            out.i = *n;
            signature += "I";
        } else if (auto* l = std::get_if<std::int64_t>(&arg)) {
            out.j = *l;
            signature += "J";
        } else if (auto* f = std::get_if<float>(&arg)) {
            out.f = *f;
            signature += "F";
        } else if (auto* s = std::get_if<std::string>(&arg)) {
            out.l = ToJava(env, *s);
            signature += "Ljava/lang/String;";
        } else if (auto* p = std::get_if<JavaProxyRef>(&arg); p != nullptr && *p) {
            out.l = Proxies().JavaFace(env, *p);
            ok = out.l != nullptr;
            // The Java parameter must be declared as this very interface for the lookup to match.
            signature += "L" + Slashed((*p)->InterfaceName()) + ";";
        } else if (auto* o = std::get_if<JavaObjectRef>(&arg); o != nullptr && *o) {
            // A JavaObject of some other implementation has no Java reference to give and is
            // passed as null. Every object is described as java.lang.Object, so the Java parameter
            // must be declared so.
            const auto* java = dynamic_cast<const JniObject*>(o->get());
            out.l = java != nullptr ? java->Get() : nullptr;
            signature += "Ljava/lang/Object;";
        } else {
            // monostate, a null object and a null proxy all end here as a Java null typed Object.
            out.l = nullptr;
            signature += "Ljava/lang/Object;";
        }
    }
    signature += ")";
    signature += SignatureOf(result);
}

// Makes the call and converts its result. It neither logs nor clears an exception: the caller must
// run Failed before trusting the value. `args` must match the signature that `id` was found with,
// as JNI does not check them.
JavaValue CallTarget(JNIEnv* env, const Target& t, const jvalue* args, JavaType result) {
    const bool isStatic = t.object == nullptr;
    switch (result) {
        case JavaType::Void:
            isStatic ? env->CallStaticVoidMethodA(t.type, t.id, args)
                     : env->CallVoidMethodA(t.object, t.id, args);
            return {};
        case JavaType::Boolean:
            return (isStatic ? env->CallStaticBooleanMethodA(t.type, t.id, args)
                             : env->CallBooleanMethodA(t.object, t.id, args)) == JNI_TRUE;
        case JavaType::Int:
            return static_cast<std::int32_t>(isStatic ? env->CallStaticIntMethodA(t.type, t.id, args)
                                                      : env->CallIntMethodA(t.object, t.id, args));
        case JavaType::Long:
            return static_cast<std::int64_t>(isStatic
                                                 ? env->CallStaticLongMethodA(t.type, t.id, args)
                                                 : env->CallLongMethodA(t.object, t.id, args));
        case JavaType::Float:
            return isStatic ? env->CallStaticFloatMethodA(t.type, t.id, args)
                            : env->CallFloatMethodA(t.object, t.id, args);
        case JavaType::String:
        case JavaType::Object: {
            jobject made = isStatic ? env->CallStaticObjectMethodA(t.type, t.id, args)
                                    : env->CallObjectMethodA(t.object, t.id, args);
            // With an exception pending the reference means nothing, and the conversions below
            // would be JNI calls made too early. The exception stays for the caller to log.
            if (env->ExceptionCheck()) {
                return {};
            }
            if (result == JavaType::String) {
                // A null Java string becomes an empty std::string.
                return FromJava(env, static_cast<jstring>(made));
            }
            if (made == nullptr) {
                // A null object is an empty JavaObjectRef, so it differs from monostate, which
                // stands for void or failure.
                return JavaObjectRef();
            }
            // Takes its global reference now, before the caller's frame frees `made`.
            return JavaObjectRef(std::make_shared<JniObject>(env, made));
        }
    }
    return {};
}

// ---- Calls from Java ----------------------------------------------------------------------

/// The value of a boxed argument; monostate (logged) for what the bridge does not carry.
JavaValue Unbox(JNIEnv* env, jobject boxed) {
    JavaValue value;
    // A Java null arrives as monostate, the same as an argument of an unsupported type, but
    // without a log line.
    if (boxed == nullptr) {
        return value;
    }
    if (env->IsInstanceOf(boxed, gBridge.integerClass)) {
        value = static_cast<std::int32_t>(env->CallIntMethod(boxed, gBridge.intValue));
    } else if (env->IsInstanceOf(boxed, gBridge.booleanClass)) {
        value = env->CallBooleanMethod(boxed, gBridge.booleanValue) == JNI_TRUE;
    } else if (env->IsInstanceOf(boxed, gBridge.longClass)) {
        value = static_cast<std::int64_t>(env->CallLongMethod(boxed, gBridge.longValue));
    } else if (env->IsInstanceOf(boxed, gBridge.floatClass)) {
        value = env->CallFloatMethod(boxed, gBridge.floatValue);
    } else if (env->IsInstanceOf(boxed, gBridge.stringClass)) {
        value = FromJava(env, static_cast<jstring>(boxed));
    } else {
        Log::Error("Java bridge: an argument of a type the bridge does not carry");
    }
    return Failed(env, "unboxing an argument") ? JavaValue{} : value;
}

// Entry point for calls on a proxy's Java face. It runs on the Java thread that made the call, and
// so does the proxy's Invoke. A null array counts as no arguments. If an argument cannot be read,
// the call is dropped; one that cannot be unboxed is passed as monostate, keeping the later
// positions right.
void JNICALL NativeInvoke(JNIEnv* env, jclass /*helper*/, jlong handle, jstring method,
                          jobjectArray args) {
    const JavaProxyRef proxy = Proxies().Find(handle);
    if (!proxy) {
        return;  // released: a late call finds nobody, as a callback of a gone object must
    }
    std::vector<JavaValue> values;
    const jsize count = args != nullptr ? env->GetArrayLength(args) : 0;
    values.reserve(static_cast<std::size_t>(count));
    for (jsize i = 0; i < count; ++i) {
        jobject item = env->GetObjectArrayElement(args, i);
        if (Failed(env, "reading an argument of " + std::to_string(handle))) {
            return;
        }
        values.push_back(Unbox(env, item));
        env->DeleteLocalRef(item);  // a long argument list must not fill the frame
    }
    const std::string name = FromJava(env, method);
    if (Failed(env, "reading the arguments of " + name)) {
        return;
    }
    // Nothing may unwind through the VM's frames.
    try {
        proxy->Invoke(name, values);
    } catch (const std::exception& error) {
        Log::Error("Java bridge: " + proxy->InterfaceName() + "." + name + " failed: " +
                   error.what());
    } catch (...) {
        Log::Error("Java bridge: " + proxy->InterfaceName() + "." + name + " failed");
    }
}

void JNICALL NativeRelease(JNIEnv* /*env*/, jclass /*helper*/, jlong handle) {
    Proxies().Release(handle);
}

// FindClass gives a local reference that dies with the frame; the global one made here can be kept
// in gBridge and used from every thread. Null (logged) when the class is not found.
jclass GlobalClass(JNIEnv* env, const char* name) {
    jclass local = env->FindClass(name);
    if (Failed(env, std::string("class ") + name)) {
        return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

bool Prepare(JNIEnv* env, Bridge& bridge) {
    jclass object = env->FindClass("java/lang/Object");
    // Looked up first, so that Failed can describe whatever goes wrong in the steps after it.
    bridge.toString = env->GetMethodID(object, "toString", "()Ljava/lang/String;");
    env->DeleteLocalRef(object);
    bridge.helper = GlobalClass(env, kHelperClass);
    bridge.integerClass = GlobalClass(env, "java/lang/Integer");
    bridge.booleanClass = GlobalClass(env, "java/lang/Boolean");
    bridge.longClass = GlobalClass(env, "java/lang/Long");
    bridge.floatClass = GlobalClass(env, "java/lang/Float");
    bridge.stringClass = GlobalClass(env, "java/lang/String");
    if (bridge.helper == nullptr || bridge.integerClass == nullptr) {
        return false;
    }
    bridge.create =
        env->GetStaticMethodID(bridge.helper, "create", "(Ljava/lang/String;J)Ljava/lang/Object;");
    bridge.findClass = env->GetStaticMethodID(bridge.helper, "findClass",
                                              "(Ljava/lang/String;)Ljava/lang/Class;");
    bridge.intValue = env->GetMethodID(bridge.integerClass, "intValue", "()I");
    bridge.booleanValue = env->GetMethodID(bridge.booleanClass, "booleanValue", "()Z");
    bridge.longValue = env->GetMethodID(bridge.longClass, "longValue", "()J");
    bridge.floatValue = env->GetMethodID(bridge.floatClass, "floatValue", "()F");
    if (Failed(env, "the methods of NativeProxy")) {
        return false;
    }
    // Each signature must agree with the C++ function after its env and class parameters: J is the
    // handle, then the method name and the argument array. They are bound before Install publishes
    // the runtime, so no face is made through it whose calls would find no native method.
    const JNINativeMethod natives[] = {
        {const_cast<char*>("invoke"),
         const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;)V"),
         reinterpret_cast<void*>(&NativeInvoke)},
        {const_cast<char*>("release"), const_cast<char*>("(J)V"),
         reinterpret_cast<void*>(&NativeRelease)},
    };
    env->RegisterNatives(bridge.helper, natives, 2);
    return !Failed(env, "registering the natives of NativeProxy");
}

}  // namespace

std::shared_ptr<JniRuntime> JniRuntime::Install(JavaVM* vm) {
    std::lock_guard lock(gInstallLock);
    if (gRuntime) {
        return gRuntime;
    }
    // Must come before Env, which reads it.
    gBridge.vm = vm;
    JNIEnv* env = Env();
    if (env == nullptr) {
        return nullptr;
    }
    LocalFrame frame(env, 8);
    if (!frame.Ok() || !Prepare(env, gBridge)) {
        Log::Error("Java bridge: org.cubelane.bridge.NativeProxy is not on the class path");
        return nullptr;
    }
    // The constructor is private, so std::make_shared cannot reach it. gRuntime is set only once
    // everything is prepared; after a failure it stays null and a later Install tries again.
    gRuntime.reset(new JniRuntime());
    return gRuntime;
}

std::shared_ptr<JniRuntime> JniRuntime::Installed() {
    std::lock_guard lock(gInstallLock);
    return gRuntime;
}

JavaObjectRef JniRuntime::GetStaticObject(std::string_view className, std::string_view field) {
    JNIEnv* env = Env();
    if (env == nullptr) {
        return nullptr;
    }
    LocalFrame frame(env, 4);
    jclass type = frame.Ok() ? FindAppClass(env, className) : nullptr;
    if (type == nullptr) {
        return nullptr;
    }
    // The field must be declared with the class's own type, as a singleton's is: for "a.b.C" the
    // lookup asks for "La/b/C;". A field of another type is reported as missing.
    const std::string signature = "L" + Slashed(className) + ";";
    jfieldID id = env->GetStaticFieldID(type, std::string(field).c_str(), signature.c_str());
    if (Failed(env, "static field " + std::string(className) + "." + std::string(field))) {
        return nullptr;
    }
    jobject value = env->GetStaticObjectField(type, id);
    if (value == nullptr) {
        Log::Error("Java bridge: static field " + std::string(className) + "." +
                   std::string(field) + " is null");
        return nullptr;
    }
    // The global reference is taken while the frame still holds `value`.
    return std::make_shared<JniObject>(env, value);
}

JavaValue JniRuntime::CallStatic(std::string_view className, std::string_view method,
                                 std::span<const JavaValue> args, JavaType result) {
    JNIEnv* env = Env();
    if (env == nullptr) {
        return {};
    }
    LocalFrame frame(env, args.size() + 4);
    // Without a frame no class is looked up, and both failures leave through the null check.
    jclass type = frame.Ok() ? FindAppClass(env, className) : nullptr;
    if (type == nullptr) {
        return {};
    }
    Arguments converted(env, args, result);
    if (!converted.ok) {
        return {};
    }
    jmethodID id =
        env->GetStaticMethodID(type, std::string(method).c_str(), converted.signature.c_str());
    const std::string name = std::string(className) + "." + std::string(method);
    if (Failed(env, name + converted.signature)) {
        return {};
    }
    // The null object marks the call as static.
    JavaValue answer = CallTarget(env, Target{nullptr, type, id}, converted.values.data(), result);
    return Failed(env, name) ? JavaValue{} : answer;
}

std::size_t JniRuntime::LiveProxyCount() {
    return Proxies().Live();
}

}  // namespace engine::android

#ifdef __ANDROID__
// A phone loads the game's library from a Java thread that sees the app's classes.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    // The library loads whatever Install answers; after a failure Installed() gives null.
    engine::android::JniRuntime::Install(vm);
    return JNI_VERSION_1_6;
}
#endif
