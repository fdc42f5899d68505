#pragma once
#include <memory>

#include "consent/IConsentImplementation.h"

namespace consent {

// Chooses the consent back end: the UMP one, or the do-nothing one when the program runs
// without UMP. The composition root binds one; the consent service's injection asks it for the
// back end, so the choice is set before the service is injected.
class ConsentImplementation {
public:
    std::unique_ptr<IConsentImplementation> Create() const;
    void SetUseEditorDummy(bool useDummy) { _useEditorDummy = useDummy; }
    bool UsesEditorDummy() const { return _useEditorDummy; }

private:
    bool _useEditorDummy = false;
};

}  // namespace consent
