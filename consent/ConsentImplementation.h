#pragma once
#include <memory>

#include "consent/IConsentImplementation.h"

namespace consent {

// Chooses the consent back end: the UMP one, or the do-nothing one when the program runs
// without UMP (SetUseEditorDummy, set once at start by the application or a test).
class ConsentImplementation {
public:
    static std::unique_ptr<IConsentImplementation> Create();
    static void SetUseEditorDummy(bool useDummy);
    static bool UsesEditorDummy();
};

}  // namespace consent
