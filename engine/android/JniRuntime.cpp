#ifdef __ANDROID__

#include "engine/android/JniRuntime.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/android/JavaProxy.h"

namespace engine::android {
namespace {

JavaVM* gVm = nullptr;

JNIEnv* Env() {
    JNIEnv* env = nullptr;
    if (gVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        gVm->AttachCurrentThread(&env, nullptr);
    }
    return env;
}

std::string Slashed(std::string_view className) {
    std::string name(className);
    for (char& c : name) {
        if (c == '.') {
            c = '/';
        }
    }
    return name;
}

bool Failed(JNIEnv* env, std::string_view what) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionDescribe();
    env->ExceptionClear();
    Log::Error("Java bridge: " + std::string(what) + " failed");
    return true;
}

// Proxies stay alive while Java may still call them; Java holds only the handle.
std::mutex gProxiesLock;
std::map<jlong, JavaProxyRef> gProxies;
std::atomic<jlong> gNextHandle{1};

jobject MakeProxy(JNIEnv* env, const JavaProxyRef& proxy) {
    const jlong handle = gNextHandle++;
    {
        std::lock_guard lock(gProxiesLock);
        gProxies[handle] = proxy;
    }
    jclass helper = env->FindClass("org/cubelane/bridge/NativeProxy");
    jmethodID create =
        env->GetStaticMethodID(helper, "create", "(Ljava/lang/String;J)Ljava/lang/Object;");
    jstring iface = env->NewStringUTF(proxy->InterfaceName().c_str());
    jobject made = env->CallStaticObjectMethod(helper, create, iface, handle);
    env->DeleteLocalRef(iface);
    env->DeleteLocalRef(helper);
    return Failed(env, "NativeProxy.create") ? nullptr : made;
}

class JniObject final : public JavaObject {
public:
    JniObject(JNIEnv* env, jobject object) : object_(env->NewGlobalRef(object)) {}
    ~JniObject() override { Env()->DeleteGlobalRef(object_); }

    JavaValue Call(std::string_view method, std::span<const JavaValue> args,
                   JavaType result) override {
        JNIEnv* env = Env();
        std::vector<jvalue> values(args.size());
        std::string signature = "(";
        for (std::size_t i = 0; i < args.size(); ++i) {
            signature += Convert(env, args[i], values[i]);
        }
        signature += ")";
        signature += Code(result);
        jclass type = env->GetObjectClass(object_);
        jmethodID id = env->GetMethodID(type, std::string(method).c_str(), signature.c_str());
        env->DeleteLocalRef(type);
        if (Failed(env, std::string(method) + signature)) {
            return {};
        }
        return Invoke(env, id, values.data(), result, method);
    }

private:
    static const char* Code(JavaType type) {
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

    // Local references made here die with the calling frame.
    static std::string Convert(JNIEnv* env, const JavaValue& arg, jvalue& out) {
        if (auto* b = std::get_if<bool>(&arg)) {
            out.z = *b ? JNI_TRUE : JNI_FALSE;
            return "Z";
        }
        if (auto* i = std::get_if<std::int32_t>(&arg)) {
            out.i = *i;
            return "I";
        }
        if (auto* l = std::get_if<std::int64_t>(&arg)) {
            out.j = *l;
            return "J";
        }
        if (auto* f = std::get_if<float>(&arg)) {
            out.f = *f;
            return "F";
        }
        if (auto* s = std::get_if<std::string>(&arg)) {
            out.l = env->NewStringUTF(s->c_str());
            return "Ljava/lang/String;";
        }
        if (auto* p = std::get_if<JavaProxyRef>(&arg)) {
            out.l = *p ? MakeProxy(env, *p) : nullptr;
            return "L" + Slashed(*p ? (*p)->InterfaceName() : "java.lang.Object") + ";";
        }
        out.l = nullptr;
        return "Ljava/lang/Object;";
    }

    JavaValue Invoke(JNIEnv* env, jmethodID id, const jvalue* values, JavaType result,
                     std::string_view method) {
        JavaValue answer;
        switch (result) {
            case JavaType::Void:
                env->CallVoidMethodA(object_, id, values);
                break;
            case JavaType::Boolean:
                answer = env->CallBooleanMethodA(object_, id, values) == JNI_TRUE;
                break;
            case JavaType::Int:
                answer = static_cast<std::int32_t>(env->CallIntMethodA(object_, id, values));
                break;
            case JavaType::Long:
                answer = static_cast<std::int64_t>(env->CallLongMethodA(object_, id, values));
                break;
            case JavaType::Float:
                answer = env->CallFloatMethodA(object_, id, values);
                break;
            case JavaType::String: {
                auto text = static_cast<jstring>(env->CallObjectMethodA(object_, id, values));
                if (text != nullptr) {
                    const char* chars = env->GetStringUTFChars(text, nullptr);
                    answer = std::string(chars);
                    env->ReleaseStringUTFChars(text, chars);
                } else {
                    answer = std::string();
                }
                break;
            }
            case JavaType::Object: {
                jobject made = env->CallObjectMethodA(object_, id, values);
                if (made != nullptr) {
                    answer = JavaObjectRef(std::make_shared<JniObject>(env, made));
                }
                break;
            }
        }
        return Failed(env, method) ? JavaValue{} : answer;
    }

    jobject object_;
};

JavaValue Unbox(JNIEnv* env, jobject boxed) {
    if (boxed == nullptr) {
        return {};
    }
    auto is = [&](const char* name) {
        jclass type = env->FindClass(name);
        const bool answer = env->IsInstanceOf(boxed, type);
        env->DeleteLocalRef(type);
        return answer;
    };
    auto unbox = [&](const char* name, const char* method, const char* sig) {
        jclass type = env->FindClass(name);
        jmethodID id = env->GetMethodID(type, method, sig);
        env->DeleteLocalRef(type);
        return id;
    };
    if (is("java/lang/Integer")) {
        return static_cast<std::int32_t>(
            env->CallIntMethod(boxed, unbox("java/lang/Integer", "intValue", "()I")));
    }
    if (is("java/lang/Boolean")) {
        return env->CallBooleanMethod(boxed, unbox("java/lang/Boolean", "booleanValue", "()Z")) ==
               JNI_TRUE;
    }
    if (is("java/lang/Long")) {
        return static_cast<std::int64_t>(
            env->CallLongMethod(boxed, unbox("java/lang/Long", "longValue", "()J")));
    }
    if (is("java/lang/String")) {
        auto text = static_cast<jstring>(boxed);
        const char* chars = env->GetStringUTFChars(text, nullptr);
        std::string value(chars);
        env->ReleaseStringUTFChars(text, chars);
        return value;
    }
    return {};
}

}  // namespace

JniRuntime::JniRuntime(JavaVM* vm) : vm_(vm) {
    gVm = vm;
}

JavaObjectRef JniRuntime::GetStaticObject(std::string_view className, std::string_view field) {
    JNIEnv* env = Env();
    const std::string name = Slashed(className);
    jclass type = env->FindClass(name.c_str());
    if (Failed(env, "FindClass " + name)) {
        return nullptr;
    }
    const std::string signature = "L" + name + ";";
    jfieldID id = env->GetStaticFieldID(type, std::string(field).c_str(), signature.c_str());
    if (Failed(env, "static field " + std::string(field))) {
        return nullptr;
    }
    jobject value = env->GetStaticObjectField(type, id);
    env->DeleteLocalRef(type);
    if (value == nullptr) {
        Log::Error("Java bridge: static field " + std::string(field) + " is null");
        return nullptr;
    }
    return std::make_shared<JniObject>(env, value);
}

}  // namespace engine::android

extern "C" JNIEXPORT void JNICALL Java_org_cubelane_bridge_NativeProxy_invoke(JNIEnv* env, jclass,
                                                                              jlong handle,
                                                                              jstring method,
                                                                              jobjectArray args) {
    using namespace engine::android;
    JavaProxyRef proxy;
    {
        std::lock_guard lock(gProxiesLock);
        if (auto found = gProxies.find(handle); found != gProxies.end()) {
            proxy = found->second;
        }
    }
    if (!proxy) {
        return;
    }
    std::vector<JavaValue> values;
    const jsize count = args != nullptr ? env->GetArrayLength(args) : 0;
    for (jsize i = 0; i < count; ++i) {
        jobject item = env->GetObjectArrayElement(args, i);
        values.push_back(Unbox(env, item));
        env->DeleteLocalRef(item);
    }
    const char* chars = env->GetStringUTFChars(method, nullptr);
    const std::string name(chars);
    env->ReleaseStringUTFChars(method, chars);
    proxy->Invoke(name, values);
}

#endif
