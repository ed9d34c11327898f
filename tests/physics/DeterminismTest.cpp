/*
 * Drops the same seeded pile of boxes twice and requires bit-equal results. RunPile builds a new
 * world, simulates it and folds the final poses and velocities into one hash, while the
 * ContactHash components fold the contact notifications into a second hash kept in the fixture.
 * The test copies the fixture's values between the runs, because the second run overwrites them.
 */
#include <bit>
#include <cstdint>

#include "engine/Random.h"
#include "physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using engine::GameObject;
using engine::Random;
using engine::Vector3;

/// Counts contact notifications into a running hash, so their order counts too.
class ContactHash : public engine::Component {
public:
    // Keeps a reference, so the hash must outlive the component; here it is one fixture field
    // shared by the 40 boxes.
    explicit ContactHash(std::uint64_t& hash) : hash_(hash) {}

protected:
    void OnCollisionEnter(const engine::Collision& c) override { Mix(1, c); }
    void OnCollisionStay(const engine::Collision& c) override { Mix(2, c); }
    void OnCollisionExit(const engine::Collision& c) override { Mix(3, c); }

private:
    void Mix(std::uint64_t phase, const engine::Collision& c) {
        hash_ = (hash_ ^ phase) * 1099511628211ull;
        for (const char ch : c.gameObject->name()) {
            hash_ = (hash_ ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
        }
    }
    std::uint64_t& hash_;
};

class DeterminismTest : public PhysicsTest {
protected:
    // Hashes the bit pattern, so even 0.0 and -0.0 differ and no tolerance can hide a drift.
    static void Mix(std::uint64_t& hash, float value) {
        hash = (hash ^ std::bit_cast<std::uint32_t>(value)) * 1099511628211ull;
    }

    /// 40 boxes dropped into a walled pit from seeded places, spins and speeds; answers a hash
    /// of every pose and velocity after 3 s.
    std::uint64_t RunPile() {
        // SetUp has done this once, but the second run within a test needs an equally fresh world.
        engine::Engine::Instance().Reset();
        engine::Physics::Install();
        Random::Seed(20240611);
        contacts = 1469598103934665603ull;
        Floor();
        StaticBox("WallL", {-3.0f, 2.0f, 0.0f}, {0.4f, 4.0f, 8.0f});
        StaticBox("WallR", {3.0f, 2.0f, 0.0f}, {0.4f, 4.0f, 8.0f});
        StaticBox("WallN", {0.0f, 2.0f, -4.0f}, {6.0f, 4.0f, 0.4f});
        StaticBox("WallF", {0.0f, 2.0f, 4.0f}, {6.0f, 4.0f, 0.4f});
        std::vector<GameObject*> boxes;
        // Braced lists are evaluated left to right, so the random draws of a box come in a fixed
        // order.
        for (int i = 0; i < 40; ++i) {
            GameObject& box = Box("Box" + std::to_string(i),
                                  {Random::Range(-2.0f, 2.0f), 1.0f + 1.2f * static_cast<float>(i),
                                   Random::Range(-3.0f, 3.0f)});
            box.transform().SetEulerAngles(
                {Random::Range(0.0f, 90.0f), Random::Range(0.0f, 90.0f), 0.0f});
            Body(box).SetVelocity({Random::Range(-3.0f, 3.0f), 0.0f, Random::Range(-3.0f, 3.0f)});
            box.AddComponent<ContactHash>(contacts);
            boxes.push_back(&box);
        }
        Simulate(3.0f);

        std::uint64_t hash = 1469598103934665603ull;
        for (GameObject* box : boxes) {
            const Vector3 p = box->transform().position();
            const engine::Quaternion q = box->transform().rotation();
            const Vector3 v = Body(*box).velocity();
            for (float value : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z}) {
                Mix(hash, value);
            }
        }
        // The box created last starts highest, at 1 + 1.2 * 39 = 47.8; its height now shows
        // whether the pile fell.
        lowestBox = boxes.back()->transform().position().y;
        return hash;
    }

    std::uint64_t contacts = 0;
    float lowestBox = 0.0f;
};

TEST_F(DeterminismTest, SamePileTwiceGivesTheSameBits) {
    const std::uint64_t first = RunPile();
    const std::uint64_t firstContacts = contacts;
    const float firstTop = lowestBox;
    const std::uint64_t second = RunPile();

    EXPECT_EQ(first, second);
    EXPECT_EQ(firstContacts, contacts);
    // The pile really fell and collided (the last box started 47.8 units up).
    EXPECT_LT(firstTop, 20.0f);
    // An untouched start value would mean that no contact was reported, and the equal contact
    // hashes would prove nothing.
    EXPECT_NE(firstContacts, 1469598103934665603ull);
}

}  // namespace
}  // namespace physicstest
