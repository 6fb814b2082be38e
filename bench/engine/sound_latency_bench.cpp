// From a touch to its sound, in a window: the real application loop and
// desktop backend, a scene whose touch listener plays a sound, and SDL's
// audio device running our mixer.
//
// Another thread pushes mouse presses into SDL's queue at random moments
// (so a touch lands anywhere in a frame, as a finger does) and notes when;
// the device's callback notes when the mixer first mixes that sound. The
// latency is the time between the two plus one device buffer: the samples
// mixed in a callback are heard once the buffer before them has played.
//
// Reported per run of kTaps touches: min, median and max in milliseconds,
// the device buffer, and the median as the run's time.
//
// It needs a display (run it under xvfb-run where there is none) and an
// audio device; without one, SDL's "disk" driver stands in, which writes the
// samples to /dev/null paced at the device's rate.
#include "engine/audio/SdlAudioOutput.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/audio/WavFile.h"
#include "engine/backend/Application.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

using namespace te;

constexpr int kTaps = 60;

struct Run
{
    std::atomic<uint64_t> mixedCount{0}; // sounds begun, as the callback last saw
    std::atomic<uint64_t> mixedAt{0};    // performance counter of that callback
    std::vector<double> latencies;       // seconds
    int bufferFrames = 0;
    bool failed = false;
};

Run* s_run = nullptr;

std::string writeTick()
{
    SoundData s;
    s.sampleRate = SdlAudioOutput::kSampleRate;
    s.channels = 1;
    s.samples.assign(2400, 2000);
    const std::string dir = (std::filesystem::temp_directory_path() / "tintabel-latency/").string();
    std::filesystem::create_directories(dir);
    writeFileAtomically(dir + "tick.wav", encodeWav(s), Durability::Cache);
    return dir;
}

// Presses and releases the left button at random moments, one touch at a
// time, each after the previous one's sound was mixed.
void pushTouches(Run& run)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pause(20, 60);
    const double tick = double(SDL_GetPerformanceFrequency());
    for (int i = 0; i < kTaps && !run.failed; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
        const uint64_t before = run.mixedCount.load();
        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        down.button.button = SDL_BUTTON_LEFT;
        down.button.state = SDL_PRESSED;
        down.button.clicks = 1;
        down.button.x = 100;
        down.button.y = 100;
        const uint64_t pushed = SDL_GetPerformanceCounter();
        SDL_PushEvent(&down);
        const uint64_t giveUp = pushed + uint64_t(tick);
        while (run.mixedCount.load() == before && SDL_GetPerformanceCounter() < giveUp)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (run.mixedCount.load() == before) {
            run.failed = true;
            break;
        }
        run.latencies.push_back(double(run.mixedAt.load() - pushed) / tick +
                                double(run.bufferFrames) / SdlAudioOutput::kSampleRate);
        SDL_Event up = down;
        up.type = SDL_MOUSEBUTTONUP;
        up.button.state = SDL_RELEASED;
        SDL_PushEvent(&up);
    }
    performInMainThread([] { Director::instance().end(); });
}

bool startScene()
{
    auto* device = dynamic_cast<SdlAudioOutput*>(SoundPlayer::instance().output());
    if (!device) return false;
    s_run->bufferFrames = device->bufferFrames();
    device->setMixObserver([](uint64_t begun) {
        if (begun != s_run->mixedCount.load()) {
            s_run->mixedAt.store(SDL_GetPerformanceCounter());
            s_run->mixedCount.store(begun);
        }
    });
    Scene* scene = Scene::create();
    auto* listener = TouchListenerOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return SoundPlayer::instance().play("tick.wav"); };
    EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener, scene);
    Director::instance().runWithScene(scene);
    return true;
}

void BM_TouchToSound(benchmark::State& state)
{
    // Without a sound card the disk driver keeps real time; a real device is used when there is one.
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
    FileUtils::instance().addSearchPath(writeTick(), true);
    for (auto _ : state) {
        Run run;
        s_run = &run;
        ApplicationDef def;
        def.name = "sound-latency";
        def.windowWidth = 360;
        def.windowHeight = 640;
        def.maxSeconds = 30;
        std::thread pusher;
        def.onStart = [&] {
            if (!startScene()) return false;
            pusher = std::thread([&run] { pushTouches(run); });
            return true;
        };
        const int status = runApplication(def);
        if (pusher.joinable()) pusher.join();
        s_run = nullptr;
        if (status != 0 || run.failed || run.latencies.empty()) {
            state.SkipWithError("no window or no audio device (try xvfb-run, or SDL_AUDIODRIVER=disk)");
            return;
        }
        std::vector<double> l = run.latencies;
        std::sort(l.begin(), l.end());
        const double median = l[l.size() / 2];
        state.SetIterationTime(median);
        state.counters["min_ms"] = l.front() * 1000;
        state.counters["median_ms"] = median * 1000;
        state.counters["max_ms"] = l.back() * 1000;
        state.counters["buffer_ms"] = 1000.0 * run.bufferFrames / SdlAudioOutput::kSampleRate;
        state.counters["touches"] = double(l.size());
    }
}
BENCHMARK(BM_TouchToSound)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
