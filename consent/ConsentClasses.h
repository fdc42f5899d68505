#pragma once

namespace consent {

// Registers the consent component classes with engine::ClassRegistry, so that scene files can
// name them. Safe to call more than once.
void RegisterConsentClasses();

}  // namespace consent
