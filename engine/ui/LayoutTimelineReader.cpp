#include "engine/ui/LayoutTimelineReader.h"

#include "engine/ui/LayoutLoader.h"

namespace te::ui::layoutjson {

namespace {

Timeline::Track readTrack(const Json& t, const std::string& where, int& keyBudget)
{
    if (!t.IsObject()) fail(where, "a track is an object");
    Timeline::Track out;
    optString(t, "node", where, out.node);
    std::string prop;
    if (!optString(t, "property", where, prop)) fail(where, "a track names its property");
    static const std::pair<const char*, Timeline::Property> kProps[] = {
        {"position", Timeline::Property::Position}, {"scale", Timeline::Property::Scale},
        {"rotation", Timeline::Property::Rotation}, {"opacity", Timeline::Property::Opacity},
        {"visible", Timeline::Property::Visible},   {"image", Timeline::Property::Image}};
    bool known = false;
    for (auto& [n, p] : kProps)
        if (prop == n) {
            out.property = p;
            known = true;
        }
    if (!known) fail(where + ".property", "unknown property \"" + prop + "\"");
    const Json* keys = member(t, "keys");
    if (!keys || !keys->IsArray()) fail(where + ".keys", "expected an array of keys");
    int ki = 0;
    for (const Json& k : keys->GetArray()) {
        std::string kw = where + ".keys[" + std::to_string(ki++) + "]";
        if (--keyBudget < 0) fail(kw, "too many keys");
        if (!k.IsObject()) fail(kw, "a key is an object");
        Timeline::Key key;
        float frame = 0;
        if (!optNumber(k, "frame", kw, frame) || frame < 0 || frame > 1e6)
            fail(kw + ".frame", "frame is 0 to 1000000");
        key.frame = int(frame);
        const Json* v = member(k, "value");
        if (!v) fail(kw + ".value", "a key has a value");
        switch (out.property) {
        case Timeline::Property::Position: {
            auto n = numbers(*v, kw + ".value", 2, 2);
            key.value[0] = n[0];
            key.value[1] = n[1];
            break;
        }
        case Timeline::Property::Scale:
            if (v->IsNumber()) {
                key.value[0] = key.value[1] = number(*v, kw + ".value");
            } else {
                auto n = numbers(*v, kw + ".value", 2, 2);
                key.value[0] = n[0];
                key.value[1] = n[1];
            }
            break;
        case Timeline::Property::Rotation:
            key.value[0] = number(*v, kw + ".value");
            break;
        case Timeline::Property::Opacity:
            key.value[0] = channel(number(*v, kw + ".value"), kw + ".value");
            break;
        case Timeline::Property::Visible:
            if (!v->IsBool()) fail(kw + ".value", "expected true or false");
            key.value[0] = v->GetBool() ? 1.f : 0.f;
            break;
        case Timeline::Property::Image:
            if (!v->IsString()) fail(kw + ".value", "expected an image name");
            key.image.assign(v->GetString(), v->GetStringLength());
            break;
        }
        std::string ease = "linear";
        optString(k, "ease", kw, ease);
        if (ease == "linear")
            key.ease = Timeline::Ease::Linear;
        else if (ease == "constant" || ease == "step")
            key.ease = Timeline::Ease::Constant;
        else if (ease == "easeIn")
            key.ease = Timeline::Ease::EaseIn;
        else if (ease == "easeOut")
            key.ease = Timeline::Ease::EaseOut;
        else if (ease == "easeInOut")
            key.ease = Timeline::Ease::EaseInOut;
        else
            fail(kw + ".ease", "unknown ease \"" + ease + "\"");
        out.keys.push_back(std::move(key));
    }
    return out;
}

} // namespace

RefPtr<Timeline> readTimeline(const Json& j, const std::string& where, int& keyBudget)
{
    if (!j.IsObject()) fail(where, "a timeline is an object");
    std::string name;
    optString(j, "name", where, name);
    float fps = 60, duration = 0;
    optNumber(j, "fps", where, fps);
    if (fps <= 0 || fps > 1000) fail(where + ".fps", "fps is above 0 and at most 1000");
    optNumber(j, "duration", where, duration);
    if (duration < 0 || duration > 1e6) fail(where + ".duration", "duration is 0 to 1000000 frames");
    std::vector<Timeline::Track> tracks;
    if (const Json* ts = member(j, "tracks")) {
        if (!ts->IsArray()) fail(where + ".tracks", "expected an array");
        int ti = 0;
        for (const Json& t : ts->GetArray())
            tracks.push_back(readTrack(t, where + ".tracks[" + std::to_string(ti++) + "]", keyBudget));
    }
    Timeline* tl = Timeline::create(name, fps, int(duration), std::move(tracks));
    return RefPtr<Timeline>(tl);
}

} // namespace te::ui::layoutjson
