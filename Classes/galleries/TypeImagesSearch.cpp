// TypeImagesPanel as the home gallery's search: the field in the bar, the
// results in the grid as the player types, and the note under the bar.
#include "galleries/TypeImagesPanel.h"

#include "content/GameConfig.h"
#include "engine/input/Event.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TileGrid.h"

namespace {

constexpr int kHintTextId = 980;
constexpr int kNothingTextId = 981;
constexpr int kWhatToTypeTextId = 982;
constexpr float kFieldLeft = 160; // right of the back button
constexpr float kFieldHeight = 70;
constexpr size_t kMaxQueryBytes = 64;

std::string Filled(std::string text, const std::string& query)
{
    const std::string key = "{query}";
    const size_t at = text.find(key);
    if (at != std::string::npos) text.replace(at, key.size(), query);
    return text;
}

} // namespace

void TypeImagesPanel::InitWithSearch(MainPanel* mainPanel)
{
    mainPanel_ = mainPanel;
    if (field_) return;
    setName("search");
    GameConfig* config = GameConfig::GetInstance();
    search_ = config->MakePictureSearch();
    for (const ImagesType_s& type : config->GetTypes()) {
        if (type.typeId == NEW_PLAYER_TYPE) continue;
        for (const Image_s& record : config->GetImagesOfType(type.typeId))
            records_.emplace(int(record.imageId), &record);
    }

    const te::Size win = te::Director::instance().getWinSize();
    title_->setVisible(false);
    te::Node* bar = getChildByName("title_bar");
    field_ = te::ui::TextField::create(te::Size(win.width - kFieldLeft - 30, kFieldHeight),
                                       config->GetText(kHintTextId), 32);
    field_->setName("search_field");
    field_->setMaxLength(kMaxQueryBytes);
    field_->setPosition(kFieldLeft + field_->getContentSize().width * 0.5f, kTitleBar * 0.5f);
    field_->onChanged = [this](te::ui::TextField*) { OnQueryChanged(); };
    bar->addChild(field_);

    note_ = te::Label::createWithSystemFont(config->GetText(kWhatToTypeTextId), "", 30,
                                            te::Size(win.width - 80, 0), te::TextHAlignment::Center);
    note_->setName("search_note");
    note_->setTextColor(te::Color4B(150, 120, 95, 255));
    note_->setAnchorPoint(te::Vec2(0.5f, 1));
    note_->setPosition(win.width * 0.5f, win.height - kTitleBar - 60);
    addChild(note_, 1);

    ShowItems(); // an empty grid, so touches and keys are the category gallery's
    field_->focus();
}

void TypeImagesPanel::Search(const std::string& query)
{
    if (!field_) return;
    field_->setString(query);
    OnQueryChanged();
}

void TypeImagesPanel::OnQueryChanged()
{
    const std::string& query = field_->getString();
    search_.Find(query, found_);
    LetGoPressed();
    items_.clear();
    items_.reserve(found_.size());
    for (int id : found_) {
        auto it = records_.find(id);
        if (it != records_.end()) items_.push_back(Item_s{it->second, nullptr, ITEM_NONE});
    }
    ShowItems();
    GameConfig* config = GameConfig::GetInstance();
    const bool typed = query.find_first_not_of(' ') != std::string::npos;
    note_->setString(!typed ? config->GetText(kWhatToTypeTextId)
                            : Filled(config->GetText(kNothingTextId), query));
    note_->setVisible(items_.empty());
}

bool TypeImagesPanel::OnSearchKey(te::KeyCode code, te::Event* event)
{
    if (!field_) return false;
    const auto* key = static_cast<te::EventKeyboard*>(event);
    const bool find =
        code == te::KeyCode::Slash || (code == te::letterKey('F') && key->hasModifier(te::KeyModCtrl));
    if (!find) return false;
    event->stopPropagation();
    field_->focus();
    return true;
}
