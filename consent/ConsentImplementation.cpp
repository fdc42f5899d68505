/*
 * Picks the back end from one process-wide flag, read at the moment of creation, so changing the
 * flag later affects only back ends created afterwards and not one already handed out.
 */
#include "consent/ConsentImplementation.h"

#include <atomic>

#include "consent/AdmobConsentImplementation.h"
#include "consent/ConsentService.h"

namespace consent {
namespace {

std::atomic<bool> useEditorDummy{false};

}  // namespace

std::unique_ptr<IConsentImplementation> ConsentImplementation::Create() {
    if (useEditorDummy.load()) return std::make_unique<ConsentService::EditorDummyImplementation>();
    return std::make_unique<AdmobConsentImplementation>();
}

void ConsentImplementation::SetUseEditorDummy(bool useDummy) { useEditorDummy.store(useDummy); }

bool ConsentImplementation::UsesEditorDummy() { return useEditorDummy.load(); }

}  // namespace consent
