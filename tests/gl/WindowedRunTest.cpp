/*
 * Drives a whole windowed run through SDL's event queue and checks what comes out: screenshots,
 * pointer events, pause and quit notices and key state. Events are pushed first and take effect
 * only when Step or Run takes them from the queue, so the checks follow that call. The last two
 * tests start windows of their own and watch the error log and the environment instead.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "OffscreenFixture.h"
#include "engine/Log.h"

namespace engine {
namespace {

/// Records the app notifications it receives.
class AppWatcher : public Component {
public:
    // Every call is kept in order, so a pause reported twice would show as an extra entry.
    std::vector<bool> pauses;
    int quits = 0;

protected:
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationQuit() override { ++quits; }
};

void PushWindowEvent(Uint8 kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    SDL_PushEvent(&event);
}

class WindowedRunTest : public OffscreenTest {};

TEST_F(WindowedRunTest, ScreenshotIsAReadablePngOfTheFrame) {
    GameObject& root = GameObject::Create("root");
    CameraView camera;
    camera.eye = {0.0f, 0.5f, -3.0f};
    camera.target = {0.0f, 0.5f, 0.0f};
    renderer().SetCamera(camera);
    AddShape(root, MeshShape::Cube, {0.0f, 0.5f, 0.0f}, Solid({1.0f, 0.0f, 0.0f, 1.0f}));
    ASSERT_TRUE(run_->Step());
    // The process id keeps test runs at the same time from writing to one file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("cubelane-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(run_->Screenshot(path.string()));
    const Image image = ReadImage(path.string());
    // Removed before the checks, since a failed ASSERT returns at once and would leave the file
    // behind.
    std::filesystem::remove(path);
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    const Color centre = image.At(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 0.45f);
    EXPECT_LT(centre.g, 0.2f);
}

TEST_F(WindowedRunTest, ScreenshotBeforeAnyFrameFailsWithAnError) {
    LogCapture log;
    EXPECT_FALSE(run_->Screenshot("/tmp/never-written.png"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Screenshot: no frame has been rendered yet"));
}

// A disk that fills up takes the picture's bytes and fails only when they reach it.
TEST_F(WindowedRunTest, AScreenshotOntoAFullDiskFailsWithAnError) {
    ASSERT_TRUE(run_->Step());
    LogCapture log;
    // Linux opens this device without complaint and refuses the bytes with a no-space error, so a
    // check on opening alone would not notice.
    EXPECT_FALSE(run_->Screenshot("/dev/full"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Screenshot: cannot write /dev/full"));
}

TEST_F(WindowedRunTest, MouseIsTheFingerInWindowAndDesignCoordinates) {
    std::vector<PointerEvent> seen;
    run_->SetPointerHandler([&seen](const PointerEvent& event) { seen.push_back(event); });
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.state = SDL_PRESSED;
    // The window is 180 x 320 and the design 1080 x 1920, a factor of 6: (90, 80) becomes (540,
    // 480), and the move to x = 180 becomes 1080.
    down.button.x = kWidth / 2;
    down.button.y = kHeight / 4;
    SDL_PushEvent(&down);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = kWidth;
    move.motion.y = kHeight / 4;
    SDL_PushEvent(&move);
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    up.button.state = SDL_RELEASED;
    SDL_PushEvent(&up);
    ASSERT_TRUE(run_->Step());
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].phase, PointerEvent::Phase::Down);
    EXPECT_FLOAT_EQ(seen[0].x, kWidth / 2.0f);
    EXPECT_FLOAT_EQ(seen[0].designX, 540.0f);
    EXPECT_FLOAT_EQ(seen[0].designY, 480.0f);
    EXPECT_EQ(seen[1].phase, PointerEvent::Phase::Move);
    EXPECT_FLOAT_EQ(seen[1].designX, 1080.0f);
    EXPECT_EQ(seen[2].phase, PointerEvent::Phase::Up);
}

TEST_F(WindowedRunTest, FocusLossPausesAndFocusGainResumesOnce) {
    AppWatcher& watcher = GameObject::Create("watcher").AddComponent<AppWatcher>();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // A second reason to pause while already paused must not give a second notice; the same holds
    // for the two events that resume.
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(run_->Step());
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(run_->Step());
    EXPECT_EQ(watcher.pauses, (std::vector<bool>{true, false}));
}

TEST_F(WindowedRunTest, ClosingTheWindowQuitsTheWayTheAppQuits) {
    AppWatcher& watcher = GameObject::Create("watcher").AddComponent<AppWatcher>();
    ASSERT_TRUE(run_->Step());
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    run_->Run();
    // The one frame is the Step above: Run sees the close event and ends without another frame.
    EXPECT_EQ(run_->frames(), 1);
    EXPECT_EQ(watcher.quits, 1);
}

TEST_F(WindowedRunTest, SpaceAndEscapeShowInTheKeyState) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.state = SDL_PRESSED;
    key.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&key);
    // SDL_PushEvent copies the event, so the same variable can be changed and sent again.
    key.key.keysym.sym = SDLK_LEFT;
    SDL_PushEvent(&key);
    ASSERT_TRUE(run_->Step());
    EXPECT_TRUE(run_->keys().fire);
    EXPECT_TRUE(run_->keys().firePressed);
    EXPECT_TRUE(run_->keys().left);
    EXPECT_FALSE(run_->keys().back);
    // No key event came in between: fire stays until a release arrives, firePressed does not.
    ASSERT_TRUE(run_->Step());
    EXPECT_TRUE(run_->keys().fire) << "still held";
    EXPECT_FALSE(run_->keys().firePressed) << "pressed only in the frame it went down";
}

TEST(WindowFallbackTest, NoVideoDriverGivesNoWindowAndAnError) {
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    // A copy is needed, because setenv may change the memory that getenv pointed to.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    LogCapture log;
    EXPECT_EQ(WindowedRun::Start(), nullptr);
    EXPECT_TRUE(log.HasPrefix(LogLevel::Error, "Window: no display"));
    if (saved.empty()) {
        unsetenv("SDL_VIDEODRIVER");
    } else {
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    }
}

// The window start hides the compose table from SDL's input method for a moment only: whatever
// the process had, set or not, is what it has after.
TEST(WindowComposeFileTest, TheProcessKeepsItsOwnSettingOnceTheWindowIsUp) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The cast gives both elements one type, const char*; with a bare nullptr the list would have
    // no common type to deduce.
    for (const char* own : {"/home/player/.XCompose", static_cast<const char*>(nullptr)}) {
        if (own != nullptr) {
            setenv("XCOMPOSEFILE", own, 1);
        } else {
            unsetenv("XCOMPOSEFILE");
        }
        WindowOptions options;
        options.hidden = true;
        // The run is dropped at once: only what the start did to the environment matters, whether
        // or not a window came up.
        static_cast<void>(WindowedRun::Start(options));
        Engine::Instance().Reset();
        const char* after = std::getenv("XCOMPOSEFILE");
        if (own != nullptr) {
            ASSERT_NE(after, nullptr);
            EXPECT_STREQ(after, own);
        } else {
            EXPECT_EQ(after, nullptr) << after;
        }
    }
    unsetenv("XCOMPOSEFILE");
}

}  // namespace
}  // namespace engine
