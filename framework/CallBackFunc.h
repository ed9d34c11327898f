#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "framework/EventData.h"
#include "framework/OwnerAccess.h"

namespace Vyx {

/// A listener of the event bus: an owner and one of its handlers. Two callbacks are equal when
/// both name the same owner and the same handler, so a listener unregisters by building the
/// callback afresh. A callback whose owner is gone does nothing when called.
class CallBackFunc {
public:
    /// The absent callback; the bus refuses to register it.
    CallBackFunc() = default;

    template <class Handle, class Owner>
    CallBackFunc(Handle owner, void (Owner::*handler)(const EventData&)) {
        if (handler != nullptr && !OwnerAccess<Handle>::IsNull(owner)) {
            binding_ = std::make_shared<MemberBinding<Handle, Owner, const EventData&>>(
                std::move(owner), handler);
        }
    }

    /// For events without a payload.
    template <class Handle, class Owner>
    CallBackFunc(Handle owner, void (Owner::*handler)()) {
        if (handler != nullptr && !OwnerAccess<Handle>::IsNull(owner)) {
            binding_ = std::make_shared<MemberBinding<Handle, Owner>>(std::move(owner), handler);
        }
    }

    /// A handler that is not a member function, told apart by a name the owner chooses.
    template <class Handle>
    CallBackFunc(Handle owner, std::string handlerId, std::function<void(const EventData&)> fn) {
        if (fn && !OwnerAccess<Handle>::IsNull(owner)) {
            binding_ = std::make_shared<NamedBinding<Handle>>(std::move(owner),
                                                              std::move(handlerId), std::move(fn));
        }
    }

    explicit operator bool() const { return binding_ != nullptr; }

    /// Calls the handler unless the callback is absent or its owner is gone.
    void operator()(const EventData& data) const {
        if (binding_) {
            binding_->Invoke(data);
        }
    }

    /// False once a weakly held owner has gone.
    bool IsOwnerAlive() const { return binding_ && binding_->IsOwnerAlive(); }

    friend bool operator==(const CallBackFunc& a, const CallBackFunc& b) {
        if (!a.binding_ || !b.binding_) {
            return !a.binding_ && !b.binding_;
        }
        return a.binding_->Equals(*b.binding_);
    }

private:
    class Binding {
    public:
        virtual ~Binding() = default;
        virtual void Invoke(const EventData& data) const = 0;
        virtual bool Equals(const Binding& other) const = 0;
        virtual bool IsOwnerAlive() const = 0;
    };

    template <class Handle>
    class OwnedBinding : public Binding {
    public:
        explicit OwnedBinding(Handle owner) : owner_(std::move(owner)) {}
        bool IsOwnerAlive() const override { return !OwnerAccess<Handle>::IsNull(owner_); }

    protected:
        bool SameOwner(const OwnedBinding& other) const {
            return OwnerAccess<Handle>::Same(owner_, other.owner_);
        }
        Handle owner_;
    };

    template <class Handle, class Owner, class... Args>
    class MemberBinding final : public OwnedBinding<Handle> {
    public:
        using Handler = void (Owner::*)(Args...);
        MemberBinding(Handle owner, Handler handler)
            : OwnedBinding<Handle>(std::move(owner)), handler_(handler) {}

        void Invoke(const EventData& data) const override {
            auto locked = OwnerAccess<Handle>::Lock(this->owner_);
            if (!locked) {
                return;
            }
            Owner& target = *locked;
            if constexpr (sizeof...(Args) == 0) {
                (void)data;
                (target.*handler_)();
            } else {
                (target.*handler_)(data);
            }
        }

        bool Equals(const Binding& other) const override {
            const auto* same = dynamic_cast<const MemberBinding*>(&other);
            return same != nullptr && this->SameOwner(*same) && handler_ == same->handler_;
        }

    private:
        Handler handler_;
    };

    template <class Handle>
    class NamedBinding final : public OwnedBinding<Handle> {
    public:
        NamedBinding(Handle owner, std::string id, std::function<void(const EventData&)> fn)
            : OwnedBinding<Handle>(std::move(owner)), id_(std::move(id)), fn_(std::move(fn)) {}

        void Invoke(const EventData& data) const override {
            auto locked = OwnerAccess<Handle>::Lock(this->owner_);
            if (locked) {
                fn_(data);
            }
        }

        bool Equals(const Binding& other) const override {
            const auto* same = dynamic_cast<const NamedBinding*>(&other);
            return same != nullptr && this->SameOwner(*same) && id_ == same->id_;
        }

    private:
        std::string id_;
        std::function<void(const EventData&)> fn_;
    };

    // Shared so that a dispatch can hold the callback it runs while listeners change the list.
    std::shared_ptr<const Binding> binding_;
};

}  // namespace Vyx
