# Unity builds: each target's sources are compiled in batches of a few files per translation unit,
# so the heavy headers (the standard library, gtest/gmock, nlohmann/json, fmt, SDL) are parsed once
# a batch instead of once a file. Turned on by the presets that test.sh uses (CMAKE_UNITY_BUILD).
#
# Files in one batch share one translation unit, so two files that define the same name at file
# scope (a helper in an anonymous namespace, a static function, a using-declaration) clash. When a
# new file makes a batch fail with "redefinition", "ambiguating new declaration" or "conflicting
# declaration", add one of the two files here (path from the source root): it is then compiled on
# its own (SKIP_UNITY_BUILD_INCLUSION) and the rest stay batched.
set(PAVLETTE_UNITY_SKIP
  build_tools/UpdaterFiles.cpp
  engine/core/ProcessContext.cpp
  engine/input/Input.cpp
  engine/localization/Localization.cpp
  engine/log/Log.cpp
  engine/net/desktop/CurlLibrary.cpp
  engine/platform/HostPage.cpp
  engine/platform/Platform.cpp
  engine/prefs/desktop/Preferences.cpp
  engine/render/Image.cpp
  engine/scene2d/Camera.cpp
  engine/scene2d/SortingLayers.cpp
  engine/scene2d/internal/PhysicsScene.cpp
  engine/screenshot/ScreenCapture.cpp
  engine/ui/ImmediateGui.cpp
  sdk/kidoz/Kidoz.cpp
  sdk/oryxads/OryxAds.cpp
  tests/ads/networks/oryxads/OryxAdsImplementationTest.cpp
  tests/ads/networks/portal/PortalImplementationTest.cpp
  tests/ads/priority/RemotePriorityAndDisablingTest.cpp
  tests/app/EndToEndTest.cpp
  tests/app/HouseAdsEndToEndTest.cpp
  tests/consent/AdmobConsentThreadsTest.cpp
  tests/consent/ConsentRevokeButtonTest.cpp
  tests/engine/core/LifecycleTest.cpp
  tests/engine/di/DiTemplateTest.cpp
  tests/engine/di/SceneContextTest.cpp
  tests/engine/input/SdlInputTranslatorTest.cpp
  tests/engine/platform/SystemFactsTest.cpp
  tests/engine/prefs/PreferencesTest.cpp
  tests/engine/render/SoftwareBlendTest.cpp
  tests/engine/render/UnchangedFramesTest.cpp
  tests/engine/scene2d/CameraTest.cpp
  tests/engine/scene2d/SceneRendererTest.cpp
  tests/engine/scene2d/SpriteRendererTest.cpp
  tests/engine/ui/EventSystemTest.cpp
  tests/engine/ui/UiRenderTest.cpp
  tests/engine/ui/UiSceneFileTest.cpp
  tests/game/scene/ClorChangeTest.cpp
  tests/game/screenfit/SafeAreaTest.cpp
  tests/game/screenfit/WorldCameraAnchorTest.cpp
  tests/shell/runtime/MainThreadQueueThreadsTest.cpp
  tests/shell/runtime/OryxMainThreadDispatcherTest.cpp
  tests/shell/runtime/OryxMainThreadDispatcherThreadsTest.cpp
)

# GCC warns of a coroutine frame or a class that holds a type from an anonymous namespace only when
# that type comes from an included file, which every source of a batch is; each batch is still
# compiled once, so the warning has nothing to warn of there.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-subobject-linkage)
endif()

# Applies the list in every folder (a source's properties are kept per folder that makes a target);
# called at the end of the top-level CMakeLists.txt, after every folder is added.
function(pavlette_apply_unity_skip)
  set(_dirs ${CMAKE_SOURCE_DIR})
  set(_todo ${CMAKE_SOURCE_DIR})
  while(_todo)
    list(POP_FRONT _todo _dir)
    get_property(_subdirs DIRECTORY ${_dir} PROPERTY SUBDIRECTORIES)
    list(APPEND _dirs ${_subdirs})
    list(APPEND _todo ${_subdirs})
  endwhile()
  set(_files)
  foreach(_rel ${PAVLETTE_UNITY_SKIP})
    list(APPEND _files ${CMAKE_SOURCE_DIR}/${_rel})
  endforeach()
  set_source_files_properties(${_files} DIRECTORY ${_dirs} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
