#include "engine/ads/ad_record.h"

namespace ts {

void AdRecord::attach(AdNoticeKind kind, AdHandler handler) {
    if (handler) handlers_.emplace_back(kind, std::move(handler));
}

void AdRecord::dispatch(const AdNotice& notice) {
    if (destroyed) return;
    // A handler may attach more handlers or destroy the ad; run the ones attached now.
    const auto handlers = handlers_;
    for (const auto& [kind, handler] : handlers) {
        if (destroyed) return;
        if (kind == notice.kind) handler(notice);
    }
}

}  // namespace ts
