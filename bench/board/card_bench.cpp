// The finished card's replay: the CPU cost of one frame while the time-lapse
// plays on it (a headless 720 × 1280 engine, nothing sent to SDL: the engine's
// "CPU" frame of the board's benchmark), alone and over an open board, and of the
// replay's own step (applying the frame's changes and updating the texture),
// for a picture of 80² and 100² cells painted cell by cell with a wrong fill
// in every tenth cell corrected at once.
#include "support/BoardFixture.h"

#include "board/DrawPanel.h"
#include "board/FinishCard.h"
#include "picture/LapseReplay.h"
#include "support/FakeBoardHost.h"

#include "engine/backend/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

picfile::PictureData Picture(int edge)
{
    picfile::PictureData p;
    p.width = p.height = edge;
    for (int k = 0; k < 40; ++k) p.palette.push_back(uint32_t((k * 6151) & 0xffffff));
    p.cells.resize(size_t(edge) * size_t(edge));
    for (int r = 0; r < edge; ++r)
        for (int c = 0; c < edge; ++c)
            p.cells[size_t(r * edge + c)] = uint8_t(1 + ((r / 2) * (edge / 2) + c / 2) % 40);
    return p;
}

picfile::LapsePlan Plan(const picfile::PictureData& p)
{
    std::vector<picfile::LapseChange> changes;
    for (uint32_t i = 0; i < p.cells.size(); ++i) {
        if (i % 10 == 0) changes.push_back({i, uint8_t(p.cells[i] % 40 + 1)});
        changes.push_back({i, p.cells[i]});
    }
    return picfile::PlanLapse(p, p.cells, changes);
}

struct Stage
{
    Stage()
    {
        // The board under the card: 80 × 80, 40 colours, half filled, as the board's own benchmark has it.
        FixturePicture board;
        board.id = 1;
        board.cols = board.rows = 80;
        const picfile::PictureData p = Picture(80);
        board.cells = p.cells;
        board.palette = p.palette;
        board.fills.assign(p.cells.size(), 0);
        for (size_t i = 0; i < p.cells.size(); i += 2) board.fills[i] = p.cells[i];
        board.preview = true;
        fixture.Add(board);
        fixture.Install();
        host.log.keep = false;
        session = std::make_unique<te::HeadlessSession>();
        // The card's own art, as the game packs it.
        te::FileUtils::instance().addSearchPath(std::string(TINTABEL_STAGE_DIR) + "/pack/");
        te::Director& d = te::Director::instance();
        d.setDesignResolutionSize(720, 1280, te::ResolutionPolicy::NoBorder);
        scene = te::Scene::create();
        d.runWithScene(scene);
        session->step(1);
    }
    BoardFixture fixture;
    FakeBoardHost host;
    std::unique_ptr<te::HeadlessSession> session;
    te::Scene* scene = nullptr;
};

Stage& TheStage()
{
    static Stage stage;
    return stage;
}

FinishCard* NewCard(te::Node* parent, const picfile::PictureData& p, const picfile::LapsePlan& plan)
{
    FinishCardDef def;
    def.window = te::Size(720, 1280);
    def.praise = "Every cell just right!";
    def.shareText = "Share";
    def.nextText = "Next picture";
    def.closeText = "Close";
    def.offerNext = true;
    FinishCard* card = FinishCard::create(def, p, plan);
    parent->addChild(card, 90);
    return card;
}

// Frames while the replay plays, over an empty scene (range 1: 0) or over an
// open 80 × 80 board (1); the card is made again when its replay ends.
void BM_CardReplayFrameCpu(benchmark::State& state)
{
    Stage& stage = TheStage();
    const picfile::PictureData p = Picture(int(state.range(0)));
    const picfile::LapsePlan plan = Plan(p);
    te::Director& d = te::Director::instance();
    te::Renderer* renderer = d.getRenderer();
    te::Node* parent = stage.scene;
    if (state.range(1)) {
        parent = DrawPanel::create(1, &stage.host, false);
        stage.scene->addChild(parent, 10);
    }
    FinishCard* card = NewCard(parent, p, plan);
    renderer->setSubmitEnabled(false);
    const auto rise = [&] {
        for (int i = 0; i < int(FinishCard::kRiseSeconds * 60) + 1; ++i) d.mainLoop(float(1.0 / 60.0));
    };
    rise();
    for (auto _ : state) {
        if (!card->Replaying()) {
            state.PauseTiming();
            card->removeFromParent();
            card = NewCard(parent, p, plan);
            rise();
            state.ResumeTiming();
        }
        d.mainLoop(float(1.0 / 60.0));
    }
    state.counters["quads"] = double(renderer->stats().quads);
    state.counters["changes_per_frame"] =
        double(card->Frames().StepCount()) / (FinishCard::kReplaySeconds * 60);
    renderer->setSubmitEnabled(true);
    if (state.range(1))
        parent->removeFromParent();
    else
        card->removeFromParent();
    stage.session->step(1);
}
BENCHMARK(BM_CardReplayFrameCpu)->ArgsProduct({{80, 100}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The replay's part of a frame: a sixtieth of four seconds of changes into the pixels.
void BM_CardReplayStep(benchmark::State& state)
{
    const picfile::PictureData p = Picture(int(state.range(0)));
    const picfile::LapsePlan plan = Plan(p);
    auto frames = std::make_unique<picfile::LapseFrames>(p, plan);
    te::RefPtr<te::Texture> texture = te::Texture::createFromRGBA(frames->Rgba().data(), p.width, p.height);
    double elapsed = 0;
    for (auto _ : state) {
        if (frames->Step() == frames->StepCount()) {
            state.PauseTiming();
            frames = std::make_unique<picfile::LapseFrames>(p, plan);
            elapsed = 0;
            state.ResumeTiming();
        }
        elapsed += 1.0 / 60.0;
        const picfile::CellBox box = frames->AdvanceTo(frames->StepAt(elapsed, FinishCard::kReplaySeconds));
        if (!box.empty())
            texture->updateWithData(frames->Rgba().data() + size_t(box.y0) * size_t(p.width) * 4, 0, box.y0,
                                    p.width, box.y1 - box.y0 + 1);
        benchmark::DoNotOptimize(texture.get());
    }
}
BENCHMARK(BM_CardReplayStep)->Arg(80)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
