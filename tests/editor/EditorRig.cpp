#include "EditorRig.h"

#include "editor/MakePngDialog.h"

#include "content/DesignFit.h"
#include "content/GameConfig.h"
#include "content/GameDB.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

EditorRig::EditorRig(int pictureId, int windowWidth, int windowHeight) : session(windowWidth, windowHeight)
{
    writable_ = std::filesystem::temp_directory_path() /
                ("editor_rig_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(writable_);
    std::filesystem::create_directories(ImagesDir());
    te::FileUtils& files = te::FileUtils::instance();
    files.setFileSource(nullptr);
    files.setWritablePath(Writable());
    files.setSearchPaths({TINTABEL_STAGE_PACK});
    files.clearPathCache();
    te::TextureCache::instance().removeAllTextures();
    te::SpriteFrameCache::instance().removeAll();
    GameDB::DestroyInstance();
    GameConfig::DestroyInstance();
    te::Director& director = te::Director::instance();
    const DesignSize design = FitDesignResolution(float(windowWidth), float(windowHeight));
    director.setDesignResolutionSize(design.width, design.height, te::ResolutionPolicy::NoBorder);
    te::Scene* s = te::Scene::create();
    director.runWithScene(s);
    scene = s;
    session.step(1);
    if (pictureId >= 0) Open(pictureId);
}

EditorRig::~EditorRig()
{
    if (editor) editor->release();
    te::Director::instance().reset();
    GameDB::DestroyInstance();
    std::filesystem::remove_all(writable_);
}

void EditorRig::Open(int pictureId)
{
    if (editor) {
        editor->removeFromParent();
        editor->release();
    }
    editor = static_cast<CMake_PNG*>(CreateMakePngDialog(&host.navigator, &host.works, pictureId));
    ASSERT_NE(editor, nullptr);
    editor->retain();
    scene->addChild(editor, 20);
    session.step(2);
}

void EditorRig::Run(int settleFrames)
{
    session.runScript();
    session.step(settleFrames);
}

te::Vec2 EditorRig::CellCentre(int x, int y)
{
    // The canvas's top edge lies 200 points below the window top; cells of 7 points.
    return te::Vec2(10 + 7.0f * float(x) + 3.5f, 200 + 7.0f * float(99 - y) + 3.5f);
}
