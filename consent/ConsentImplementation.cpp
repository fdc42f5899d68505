/*
 * Each call builds a new back end from the flag's current value and hands ownership of it to the
 * caller.
 */
#include "consent/ConsentImplementation.h"

#include "consent/AdmobConsentImplementation.h"
#include "consent/ConsentService.h"

namespace consent {

std::unique_ptr<IConsentImplementation> ConsentImplementation::Create() const {
    if (_useEditorDummy) return std::make_unique<ConsentService::EditorDummyImplementation>();
    return std::make_unique<AdmobConsentImplementation>();
}

}  // namespace consent
