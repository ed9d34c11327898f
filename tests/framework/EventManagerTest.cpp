/*
 * Checks the static event bus: registration by name, dispatch with a payload, and removal.
 * Listeners write their names into a shared journal, so its contents give both who was called and
 * in what order. A listener can also carry a reaction that changes the bus or raises again while a
 * dispatch is under way, and many of the tests pin down the result of exactly that. The bus is one
 * shared instance, reset after each test.
 */
#include "framework/EventManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "framework/EventKey.h"

namespace {

using Vyx::CallBackFunc;
using Vyx::EventData;
using Vyx::EventManager;

constexpr const char* kKey = "Ping";

/// A listener that records its calls into a shared journal and can run a reaction when called.
class Listener {
public:
    // The journal is held by reference and must outlive the listener.
    Listener(std::string name, std::vector<std::string>& journal)
        : name_(std::move(name)), journal_(journal) {}

    // The name and the payload are stored before the reaction runs, so a listener that throws or
    // raises again has already left its trace.
    void OnEvent(const EventData& data) {
        journal_.push_back(name_);
        last = data;
        if (reaction) {
            reaction();
        }
    }
    void OnOther(const EventData&) { journal_.push_back(name_ + ".other"); }

    // Builds a new callback at each call. Removal and duplicate checks work with these copies
    // because callbacks compare by owner and handler, not by object identity.
    CallBackFunc Callback() { return CallBackFunc(this, &Listener::OnEvent); }

    // Empty unless a test sets it, and then the listener merely records.
    std::function<void()> reaction;
    EventData last;

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

class EventManagerTest : public ::testing::Test {
protected:
    // The registered callbacks point at the fixture's own listeners, so the bus has to be dropped
    // before the next test, or it would keep pointers to destroyed ones.
    void TearDown() override { EventManager::ResetInstance(); }

    // Declared before the listeners because they bind to it when they are constructed.
    std::vector<std::string> journal;
    Listener a{"A", journal};
    Listener b{"B", journal};
    Listener c{"C", journal};
};

using Journal = std::vector<std::string>;

// B is registered first, so the journal shows registration order and not the order of names or
// declarations.
TEST_F(EventManagerTest, CallsListenersInRegistrationOrderWithThePayload) {
    EventManager::AddListener(kKey, b.Callback());
    EventManager::AddListener(kKey, a.Callback());
    EventManager::TriggerEvent(kKey, 42);
    EXPECT_EQ(journal, (Journal{"B", "A"}));
    EXPECT_EQ(a.last.AsInt(), 42);

    EventManager::TriggerEvent(kKey, std::string("MainWindow"));
    EXPECT_EQ(a.last.AsText(), "MainWindow");
    EventManager::TriggerEvent(kKey, true);
    EXPECT_TRUE(a.last.AsBool());
    EventManager::TriggerEvent(kKey);
    // A raise without a payload replaces the previous one with an absent value, so the last `true`
    // does not linger.
    EXPECT_TRUE(a.last.IsAbsent());
}

TEST_F(EventManagerTest, DuplicateRegistrationIsRefusedWithAWarning) {
    engine::LogCapture log;
    EventManager::AddListener(kKey, a.Callback());
    // A separately built callback, but equal to the first, so it counts as the same registration.
    EventManager::AddListener(kKey, CallBackFunc(&a, &Listener::OnEvent));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "事件重复添加: key： Ping"));
    EventManager::TriggerEvent(kKey);
    EXPECT_EQ(journal, (Journal{"A"}));
}

// Tries both ways for a callback to be empty: default construction, and a real owner with a null
// handler. The cast is needed because a bare nullptr gives the compiler no member function type to
// deduce. The refusal happens before an entry for the name is made.
TEST_F(EventManagerTest, AbsentCallbackIsRefusedWithAWarningAndCreatesNoEntry) {
    engine::LogCapture log;
    EventManager::AddListener(kKey, CallBackFunc());
    EventManager::AddListener(
        kKey, CallBackFunc(&a, static_cast<void (Listener::*)(const EventData&)>(nullptr)));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "事件callBack为空: key： Ping"));
    EXPECT_FALSE(EventManager::Instance().HasKey(kKey));
}

// The duplicate check is per name, so the same callback may sit under two names.
TEST_F(EventManagerTest, SameOwnerAndHandlerUnderTwoNamesIsCalledOncePerDispatch) {
    EventManager::AddListener("One", a.Callback());
    EventManager::AddListener("Two", a.Callback());
    EventManager::TriggerEvent("One");
    EventManager::TriggerEvent("Two");
    EXPECT_EQ(journal, (Journal{"A", "A"}));
}

TEST_F(EventManagerTest, CallbacksAreEqualOnlyForTheSameOwnerAndHandler) {
    EXPECT_EQ(a.Callback(), CallBackFunc(&a, &Listener::OnEvent));
    EXPECT_NE(a.Callback(), b.Callback());
    EXPECT_NE(a.Callback(), CallBackFunc(&a, &Listener::OnOther));
    // Two lambdas have different types even when written alike and cannot be compared, so the id
    // text given with the owner stands in for the handler.
    EXPECT_EQ(CallBackFunc(&a, "id", [](const EventData&) {}),
              CallBackFunc(&a, "id", [](const EventData&) {}));
    EXPECT_NE(CallBackFunc(&a, "id", [](const EventData&) {}),
              CallBackFunc(&a, "other", [](const EventData&) {}));
}

// Removing one handler leaves another of the same owner in place. Taking out the last one keeps
// the name with a count of 0, so HasKey says that a name was registered, not that someone listens.
TEST_F(EventManagerTest, RemovingWithAFreshCallbackUnregistersAndLeavesAnEmptyEntry) {
    EventManager::AddListener(kKey, a.Callback());
    EventManager::AddListener(kKey, CallBackFunc(&a, &Listener::OnOther));
    EventManager::RemoveListener(kKey, CallBackFunc(&a, &Listener::OnEvent));
    EventManager::TriggerEvent(kKey);
    EXPECT_EQ(journal, (Journal{"A.other"}));

    EventManager::RemoveListener(kKey, CallBackFunc(&a, &Listener::OnOther));
    EXPECT_TRUE(EventManager::Instance().HasKey(kKey));
    EXPECT_EQ(EventManager::Instance().CountOf(kKey), 0u);
}

TEST_F(EventManagerTest, UnknownNamesAreSilentlyIgnored) {
    engine::LogCapture log;
    EventManager::TriggerEvent("Nobody");
    EventManager::RemoveListener("Nobody", a.Callback());
    EventManager::RemoveListener("Nobody");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(EventManager::Instance().HasKey("Nobody"));
}

// The result is that of a walk by position over the live list. A at position 0 removes itself, B
// slides into position 0, and the walk goes on at position 1, which is now C. B is passed over
// once and called again on the next raise.
TEST_F(EventManagerTest, AListenerRemovingItselfMakesTheNextOneSkipThisDispatch) {
    a.reaction = [&] { EventManager::RemoveListener(kKey, a.Callback()); };
    for (Listener* l : {&a, &b, &c}) {
        EventManager::AddListener(kKey, l->Callback());
    }
    EventManager::TriggerEvent(kKey);
    EXPECT_EQ(journal, (Journal{"A", "C"}));
    journal.clear();
    EventManager::TriggerEvent(kKey);
    EXPECT_EQ(journal, (Journal{"B", "C"}));
}

// A removal takes effect at once for listeners whose turn has not come.
TEST_F(EventManagerTest, AListenerRemovingALaterOneStopsItBeingCalled) {
    a.reaction = [&] { EventManager::RemoveListener(kKey, c.Callback()); };
    for (Listener* l : {&a, &b, &c}) {
        EventManager::AddListener(kKey, l->Callback());
    }
    EventManager::TriggerEvent(kKey);
    EXPECT_EQ(journal, (Journal{"A", "B"}));
}

// The new listener is appended to the list being walked, so the same dispatch still reaches it.
TEST_F(EventManagerTest, AListenerAddedDuringADispatchIsCalledInThatDispatch) {
    a.reaction = [&] { EventManager::AddListener(kKey, c.Callback()); };
    EventManager::AddListener(kKey, a.Callback());
    EventManager::AddListener(kKey, b.Callback());
    EventManager::TriggerEvent(kKey);
    EXPECT_EQ(journal, (Journal{"A", "B", "C"}));
}

TEST_F(EventManagerTest, ALoneListenerRemovingItselfEndsTheDispatch) {
    a.reaction = [&] { EventManager::RemoveListener(Vyx::EventKey::CloseGuide, a.Callback()); };
    EventManager::AddListener(Vyx::EventKey::CloseGuide, a.Callback());
    EventManager::TriggerEvent(Vyx::EventKey::CloseGuide);
    // The second raise finds the name without listeners and calls nobody.
    EventManager::TriggerEvent(Vyx::EventKey::CloseGuide);
    EXPECT_EQ(journal, (Journal{"A"}));
}

TEST_F(EventManagerTest, ANestedDispatchRunsToItsEndBeforeTheOuterOneGoesOn) {
    int depth = 0;
    a.reaction = [&] {
        // Raises again on the first call alone; without the counter A would recurse without end.
        if (depth++ == 0) {
            EventManager::TriggerEvent(kKey, 2);
        }
    };
    EventManager::AddListener(kKey, a.Callback());
    EventManager::AddListener(kKey, b.Callback());
    EventManager::TriggerEvent(kKey, 1);
    // The order is A with 1, then A and B with 2 from the nested raise, and then B with 1. B's
    // last payload is therefore the outer one, although it was raised first.
    EXPECT_EQ(journal, (Journal{"A", "A", "B", "B"}));
    EXPECT_EQ(b.last.AsInt(), 1);
}

// Unlike removing a single later listener, dropping all names lets the running dispatch finish, so
// B is still called even though the name is gone afterwards.
TEST_F(EventManagerTest, DroppingTheNameDuringADispatchFinishesTheDispatchSafely) {
    a.reaction = [&] { EventManager::RemoveAllListener(); };
    EventManager::AddListener(kKey, a.Callback());
    EventManager::AddListener(kKey, b.Callback());
    EventManager::TriggerEvent(kKey);
    EXPECT_EQ(journal, (Journal{"A", "B"}));
    EXPECT_FALSE(EventManager::Instance().HasKey(kKey));
}

TEST_F(EventManagerTest, ACallbackWhoseOwnerIsGoneIsSkipped) {
    auto owner = std::make_shared<Listener>("Gone", journal);
    EventManager::AddListener(kKey,
                              CallBackFunc(std::weak_ptr<Listener>(owner), &Listener::OnEvent));
    EventManager::AddListener(kKey, a.Callback());
    // The callback holds a weak handle, so this releases the last owning pointer and the
    // registration stays behind without an owner.
    owner.reset();
    EventManager::TriggerEvent(kKey);
    EXPECT_EQ(journal, (Journal{"A"}));
}

// The first registration is still in the list when the second owner arrives with the same handler.
// The new one must not be refused as a duplicate, or its events would be lost.
TEST_F(EventManagerTest, ANewOwnerIsNotMistakenForAGoneOneRegisteredBefore) {
    auto first = std::make_shared<Listener>("First", journal);
    const std::weak_ptr<Listener> firstHandle = first;
    EventManager::AddListener(kKey, CallBackFunc(firstHandle, &Listener::OnEvent));
    first.reset();
    auto second = std::make_shared<Listener>("Second", journal);
    engine::LogCapture log;
    EventManager::AddListener(kKey,
                              CallBackFunc(std::weak_ptr<Listener>(second), &Listener::OnEvent));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    EventManager::TriggerEvent(kKey);
    EXPECT_EQ(journal, (Journal{"Second"}));
}

TEST_F(EventManagerTest, AFailingListenerStopsTheDispatchAndReachesTheRaiser) {
    a.reaction = [] { throw std::runtime_error("listener failed"); };
    EventManager::AddListener(kKey, a.Callback());
    EventManager::AddListener(kKey, b.Callback());
    // The exception passes through TriggerEvent to the code that raised the event, so B's turn
    // never comes.
    EXPECT_THROW(EventManager::TriggerEvent(kKey), std::runtime_error);
    EXPECT_EQ(journal, (Journal{"A"}));
}

// A string literal decays to a pointer, and C++ prefers the built-in pointer to bool conversion
// over building a std::string. This pins that the payload ends up as text anyway.
TEST(EventDataTest, AStringLiteralIsAText) {
    const EventData data("MainWindow");
    EXPECT_TRUE(data.IsText());
    EXPECT_EQ(data.AsText(), "MainWindow");
    // Asking for the wrong kind returns the given fallback and does not convert.
    EXPECT_EQ(data.AsInt(-1), -1);
}

// A listener's late destructor (process exit) may unsubscribe after the bus is gone.
TEST_F(EventManagerTest, RemovingOrRaisingWithoutABusDoesNotCreateOne) {
    EventManager::ResetInstance();
    EventManager::RemoveListener(kKey, a.Callback());
    EventManager::RemoveListener(kKey);
    EventManager::RemoveAllListener();
    EventManager::TriggerEvent(kKey, 1);
    // None of the calls above may bring the bus back; the AddListener below is what creates it.
    EXPECT_FALSE(EventManager::HasInstance());
    EXPECT_TRUE(journal.empty());

    EventManager::AddListener(kKey, a.Callback());
    EXPECT_TRUE(EventManager::HasInstance());
    EventManager::TriggerEvent(kKey, 1);
    EXPECT_EQ(journal, (Journal{"A"}));
}

}  // namespace
