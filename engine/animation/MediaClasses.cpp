/*
 * Adds four component classes to ClassRegistry, one call for each; another media component would
 * need its include and its own Add line here.
 */
#include "engine/animation/MediaClasses.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/screenshot/ScreenCapture.h"

namespace engine {

void RegisterMediaClasses() {
    ClassRegistry::Add<Animator>();
    ClassRegistry::Add<ParticleSystem>();
    ClassRegistry::Add<AudioSource>();
    ClassRegistry::Add<ScreenCapture>();
}

}  // namespace engine
