// Driver operations over the device and the online services: network, focus and pause, sound
// and vibration records, URLs, shares, the simulated ad network and the remote record.

#include "app/driver.h"
#include "app/runtime.h"
#include "engine/ads/ad_network.h"
#include "engine/ads/ad_settings.h"
#include "engine/device/device_services.h"
#include "engine/net/database_service.h"
#include "engine/net/share_service.h"
#include "engine/sound/played_sounds.h"
#include "platform/rendering.h"

namespace ts {

using nlohmann::json;

namespace {

/// The banner's screen rectangle [x, y, width, height] in pixels while it shows, else null.
json bannerRect() {
    // A single copy of the overlay state is read, so the shown flag and the rectangle belong to
    // the same moment.
    const AdOverlayState state = AdNetwork::instance().overlay();
    if (!state.bannerShown) return nullptr;
    const float w = float(Screen::width()), h = float(Screen::height());
    const ScreenRect& r = state.bannerRect;
    // The overlay rectangle is in fractions of the screen, x and width scaled by its width, y and
    // height by its height: {0, 0.9, 1, 0.1} on a 1000 by 2000 screen gives [0, 1800, 1000, 200].
    return {r.x * w, r.y * h, r.w * w, r.h * h};
}

}  // namespace

// Registers one handler per operation name; a handler reads its arguments from the request and
// returns the reply, null when there is nothing to tell. Handlers that reach the engine hold the
// driver by reference, so they must not be run after it is gone.
void addServiceOps(Driver& d) {
    d.addOp("network", [](const json& r) {
        setReachabilityOverride(boolArg(r, "reachable"));
        return json(nullptr);
    });
    d.addOp("focus", [&d](const json& r) {
        d.runtime().engine().sendFocus(boolArg(r, "value"));
        return json(nullptr);
    });
    d.addOp("pause", [&d](const json& r) {
        d.runtime().engine().sendPause(boolArg(r, "value"));
        return json(nullptr);
    });
    d.addOp("sounds", [](const json&) {
        json list = json::array();
        for (const PlayedSound& s : takePlayedSounds())
            list.push_back({{"name", s.name},
                            {"clip", s.clip},
                            {"volume", s.volume},
                            {"listenerVolume", s.listenerVolume}});
        return list;
    });
    d.addOp("vibrations", [](const json&) { return json(vibrationCount()); });
    d.addOp("urls", [](const json&) { return json(openedUrls()); });
    d.addOp("shares", [](const json&) {
        json list = json::array();
        // No position is remembered between calls: each asks from 0 again, not just for what is
        // new since the last one.
        for (const ShareRequest& s : sharesSince(0))
            list.push_back({{"file", s.file}, {"subject", s.subject}, {"text", s.text}});
        return list;
    });
    d.addOp("ads", [](const json& r) {
        auto format = adFormatFromName(stringArg(r, "kind"));
        // An unknown kind stops here, before a setting has been touched.
        if (!format)
            throw DriverError(
                "argument \"kind\" must be interstitial, rewarded, banner or appopen");
        AdSettingsTable& s = AdNetwork::instance().settings();
        // Only the keys present are written, so a request with just "kind" reads the settings
        // without changing them.
        if (r.contains("fill")) s.setFill(*format, boolArg(r, "fill"));
        if (r.contains("loadSeconds")) s.setLoadSeconds(*format, numberArg(r, "loadSeconds"));
        if (r.contains("failToShow")) s.setFailToShow(*format, boolArg(r, "failToShow"));
        if (r.contains("earnAfterSeconds"))
            s.setEarnAfterSeconds(*format, numberArg(r, "earnAfterSeconds"));
        // Read back after the writes, so the reply tells the values now held; "fill" is given as a
        // bool but answered as the fill rate.
        AdKindSettings now = s.get(*format);
        json reply{{"fill", now.fillRate},
                   {"loadSeconds", now.loadSeconds},
                   {"failToShow", now.failToShow},
                   {"earnAfterSeconds", now.earnAfterSeconds}};
        if (*format == AdFormat::Banner) reply["rect"] = bannerRect();
        return reply;
    });
    d.addOp("ad", [](const json& r) {
        AdNetwork& network = AdNetwork::instance();
        auto shown = network.adOnScreen();
        // Built before the ad may be closed below, so a closing request still answers with the ad
        // it closed.
        json result = shown ? json{{"kind", std::string(adFormatName(shown->format))},
                                   {"unit", shown->unitId}}
                            : json(nullptr);
        // Without "close" this only looks, and no ad is a plain null; with it, no ad is an error.
        // The reward counts as not earned unless "earned" says so.
        if (optionalBool(r, "close", false)) {
            if (!shown) throw DriverError("no ad is on screen");
            network.closeAd(optionalBool(r, "earned", false));
        }
        return result;
    });
    d.addOp("remote", [](const json& r) {
        if (r.contains("record")) {
            // The override takes the document as text, hence the dump. When both keys are sent
            // "record" wins and "fail" is not read.
            if (!overrideDatabaseRecord(r["record"].dump()))
                throw DriverError("argument \"record\" is not a JSON document");
        } else if (r.contains("fail")) {
            overrideDatabaseFailure(boolArg(r, "fail"));
        } else {
            throw DriverError("remote needs \"record\" or \"fail\"");
        }
        return json(nullptr);
    });
}

}  // namespace ts
