/*
 * Loads layout files in stages: FileUtils supplies the text, rapidjson parses it, readNodeTree
 * builds the nodes and readTimeline the timelines bound to them. parseLayout reports a fault
 * through its return value and a reason, and loadLayoutDocument turns that into a log line.
 * loadLayout and loadLayoutTimeline each load the file anew into a temporary document and take one
 * part out of it, so a timeline has to be joined to its node tree by the caller.
 */
#include "engine/ui/LayoutLoader.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/ui/LayoutJson.h"
#include "engine/ui/LayoutNodeReader.h"
#include "engine/ui/LayoutTimelineReader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

namespace te::ui {

using namespace layoutjson;

bool parseLayout(const std::string& json, LayoutDocument& out, std::string& error)
{
    // Emptied first, so a failed parse does not leave the previous layout in out.
    out = LayoutDocument{};
    rapidjson::Document doc;
    // Iterative parsing: a deeply nested file cannot overflow the call stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(json.c_str(), json.size());
    if (doc.HasParseError()) {
        error = std::string("not JSON (") + rapidjson::GetParseError_En(doc.GetParseError()) + " at byte " +
                std::to_string(doc.GetErrorOffset()) + ")";
        return false;
    }
    try {
        if (!doc.IsObject()) fail("file", "the file is a JSON object");
        Size design;
        optSize(doc, "size", "file", design);
        const Json* root = member(doc, "root");
        if (!root) fail("file", "no \"root\" node");
        int nodes = 0;
        // The RefPtr holds the tree while the timelines are read, and lets go of it if one of them
        // throws.
        RefPtr<Node> node(readNodeTree(*root, nodes));
        std::vector<RefPtr<Timeline>> timelines;
        if (const Json* tls = member(doc, "timelines")) {
            if (!tls->IsArray()) fail("timelines", "expected an array");
            // Both live outside the loop: the one key budget is handed to each timeline in turn,
            // and i numbers them for messages such as "timelines[0]".
            int budget = kMaxTimelineKeys, i = 0;
            for (const Json& t : tls->GetArray()) {
                RefPtr<Timeline> tl = readTimeline(t, "timelines[" + std::to_string(i++) + "]", budget);
                tl->setRoot(node.get());
                timelines.push_back(tl);
            }
        }
        // out is filled only after everything has been read, so a fault in the last timeline
        // cannot leave a half-built document.
        out.designSize = design;
        out.root = node;
        out.timelines = std::move(timelines);
        return true;
    } catch (const Fault& f) {
        // Faults stay inside the loader; callers only ever see false and a reason.
        error = f.message;
        return false;
    }
}

bool loadLayoutDocument(const std::string& file, LayoutDocument& out)
{
    std::string text = FileUtils::instance().getStringFromFile(file);
    if (text.empty()) {
        logLine("layout: \"%s\" not loaded: the file is missing or empty", file.c_str());
        return false;
    }
    std::string error;
    if (!parseLayout(text, out, error)) {
        logLine("layout: \"%s\" not loaded: %s", file.c_str(), error.c_str());
        return false;
    }
    return true;
}

Node* loadLayout(const std::string& file)
{
    LayoutDocument doc;
    if (!loadLayoutDocument(file, doc)) return nullptr;
    Node* root = doc.root.get();
    // Hand the caller a node that lives until the pool drains, as create() does.
    root->retain();
    root->autorelease();
    return root;
}

Timeline* loadLayoutTimeline(const std::string& file, const std::string& name)
{
    LayoutDocument doc;
    Timeline* found = nullptr;
    if (loadLayoutDocument(file, doc)) {
        for (auto& t : doc.timelines)
            if (name.empty() || t->getName() == name) {
                found = t.get();
                break;
            }
        // Logged only when the file itself loaded, because loadLayoutDocument has already logged
        // its own failure.
        if (!found) logLine("layout: \"%s\" has no timeline \"%s\"", file.c_str(), name.c_str());
    }
    // The document and its references end with this function, so the caller gets a clone instead
    // of the timeline found. A failed load and an unknown name both lead to the empty timeline.
    Timeline* out = found ? static_cast<Timeline*>(found->clone()) : Timeline::create(name, 60, 0, {});
    // Not bound to the loaded root: the caller runs it on the root it holds.
    out->setRoot(nullptr);
    return out;
}

} // namespace te::ui
