/*
 * Checks how the monetization services are wired in the dependency container, both when the
 * installer is called directly and when a scene's context does it. One table states the expected
 * bindings, and both ways are held to it. The direct tests make a container on the fixture's
 * world, call Install, which only binds, then CompleteInstallation, which makes the eager services
 * and what they ask for, and then resolve. The scene tests build a small JSON scene and step the
 * world, which runs the initialise pass that starts the ads service.
 */
#include <gtest/gtest.h>

#include "ads/adapter_set/AppOpenEventDispatcher.h"
#include "ads/contracts/IAdsDebugInfo.h"
#include "ads/house/BackFillImplementation.h"
#include "ads/service/AdsService.h"
#include "consent/ConsentService.h"
#include "shell/config/ServerUriProvider.h"
#include "shell/external/ExternalCmdsService.h"
#include "shell/external/PortalPageListener.h"
#include "shell/external/IExternalCmdsService.h"
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "ads/adapter_set/AdsImplementationsSetBuilder.h"
#include "ads/priority/RemotePriorityAndDisabling.h"
#include "composition/BootStrapInstaller.h"
#include "composition/MonetizationInstaller.h"
#include "composition/RegisterCompositionClasses.h"
#include "consent/AdmobConsentImplementation.h"
#include "consent/ConsentImplementation.h"
#include "debug_tools/CheatService.h"
#include "engine/EngineClasses.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/di/DiContainer.h"
#include "engine/di/RegisterDiClasses.h"
#include "engine/di/SceneContext.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "shell/config/AppConfigProvider.h"
#include "shell/config/IAppConfigProvider.h"
#include "shell/runtime/ApplicationEventService.h"
#include "shell/runtime/GlobalRoutinePlayer.h"
#include "shell/runtime/IMainThreadExecutor.h"
#include "shell/runtime/ISignalService.h"
#include "shell/runtime/OryxMainThreadDispatcher.h"
#include "shell/runtime/SignalService.h"

using namespace engine;
using shell::AppConfigProvider;
using shell::ApplicationEventService;
using shell::GlobalRoutinePlayer;
using shell::IAppConfigProvider;
using shell::IMainThreadExecutor;
using shell::ISignalService;
using shell::MonetizationInstaller;
using shell::OryxMainThreadDispatcher;
using shell::SignalService;
namespace fs = std::filesystem;

namespace {

using Types = std::vector<std::type_index>;

// The part of a DiBindingInfo that is fixed once a service is bound. Whether an instance was
// created changes with time, so the tests check that on their own.
struct ExpectedBinding {
    std::type_index concrete;
    // Compared as a list, so the order counts too. A concrete type missing here can be resolved
    // only through its interfaces.
    Types contracts;
    DiSource source;
    // True for a service that CompleteInstallation makes unasked; false for one that is made only
    // when something resolves it or is injected with it.
    bool nonLazy;
};

// The framework's services in their fixed order, as far as they exist.
const std::vector<ExpectedBinding>& FrameworkBindings() {
    // Built on the first call and kept for the whole run, so the returned reference stays good.
    // The position of a row is part of what is checked: a service bound elsewhere in the sequence
    // fails, even if all else about it is right.
    static const std::vector<ExpectedBinding> bindings = {
        {typeid(AppConfigProvider),
         {typeid(AppConfigProvider), typeid(IAppConfigProvider)},
         DiSource::New,
         true},
        {typeid(ads::AdsService),
         {typeid(ads::AdsService), typeid(ads::IAdsService), typeid(ads::IAdsDebugInfo)},
         DiSource::TemplateCopy,
         true},
        {typeid(consent::ConsentService),
         {typeid(consent::ConsentService), typeid(consent::IConsentService), typeid(consent::IConsentServiceDebug)},
         DiSource::New,
         true},
        {typeid(debug_tools::CheatService), {typeid(debug_tools::CheatService)}, DiSource::TemplateCopy, true},
        {typeid(ads::AppOpenEventDispatcher), {typeid(ads::IAppOpenEventDispatcher)}, DiSource::New, false},
        {typeid(ApplicationEventService),
         {typeid(ApplicationEventService)},
         DiSource::NewComponentOnNewObject,
         true},
        {typeid(GlobalRoutinePlayer),
         {typeid(GlobalRoutinePlayer)},
         DiSource::NewComponentOnNewObject,
         false},
        {typeid(OryxMainThreadDispatcher),
         {typeid(IMainThreadExecutor)},
         DiSource::NewComponentOnNewObject,
         false},
        {typeid(shell::ExternalCmdsService),
         {typeid(shell::IExternalCmdsService)},
         DiSource::NewComponentOnNewObject,
         false},
        {typeid(SignalService), {typeid(ISignalService)}, DiSource::New, true},
        {typeid(shell::PortalPageListener),
         {typeid(shell::PortalPageListener)},
         DiSource::NewComponentOnNewObject,
         true},
        // What the services are made with.
        {typeid(ads::AdsImplementationsSetBuilder),
         {typeid(ads::AdsImplementationsSetBuilder)},
         DiSource::New,
         false},
        {typeid(ads::RemotePriorityAndDisabling), {typeid(ads::RemotePriorityAndDisabling)}, DiSource::New, false},
        {typeid(consent::ConsentImplementation),
         {typeid(consent::ConsentImplementation)},
         DiSource::New,
         false},
    };
    return bindings;
}

void ExpectBindings(const std::vector<DiBindingInfo>& actual, const std::vector<ExpectedBinding>& expected) {
    // A failed ASSERT leaves only this function, not the calling test. It has to come before the
    // loop, which indexes actual by the size of expected.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Names the row in the failure message. The type's name is in the compiler's own form and
        // may be mangled.
        SCOPED_TRACE("binding " + std::to_string(i) + ": " + expected[i].concrete.name());
        EXPECT_EQ(actual[i].concrete, expected[i].concrete);
        EXPECT_EQ(actual[i].contracts, expected[i].contracts);
        EXPECT_EQ(actual[i].source, expected[i].source);
        EXPECT_EQ(actual[i].nonLazy, expected[i].nonLazy);
    }
}

// A main scene: the context and the composition root on one object.
const char* const MAIN_SCENE = R"({"objects": [
    {"id": 1, "name": "BootStrap", "components": [
        {"id": 2, "type": "SceneContext", "fields": {"installers": [{"ref": 3}]}},
        {"id": 3, "type": "BootStrapInstaller",
         "fields": {"_adsService": {"template": "Templates/Ads/AdsService"},
                    "_cheatService": {"template": "Debug/CheatService"}}}]}]})";

// Each test gets a fresh world and log. Containers are locals of the test bodies, so they are gone
// before the world they were made on.
class CompositionRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Scenes name their component types as text, such as "SceneContext", so the types are
        // registered before a test loads a scene or a template.
        RegisterDiClasses();
        RegisterEngineClasses();  // the debug canvas is made of interface controls
        shell::RegisterCompositionClasses();
        // The priority download must not leave the machine: nothing listens on this port.
        shell::ServerUriProvider::SetAdConfigUriOverride("http://127.0.0.1:1/");
    }
    // The override is static and would outlive the test, so it is cleared for the tests that run
    // after this one in the same process.
    void TearDown() override { shell::ServerUriProvider::SetAdConfigUriOverride(std::nullopt); }
    // The shipped ads service with its house-ad view.
    SceneObject* AdsTemplate() { return SceneFile::LoadTemplate(world, "Templates/Ads/AdsService"); }
    // The shipped debug canvas, as the main scene names it.
    SceneObject* CheatTemplate() { return SceneFile::LoadTemplate(world, "Debug/CheatService"); }
    // Returns the context whether or not its installation succeeded, so a caller has to look at
    // IsInstalled before using the container. The test of the missing configuration relies on
    // getting the failed context back.
    SceneContext* BuildMainScene() {
        // Has to come before RunSceneBuiltHooks, which can run only the hooks the world already
        // has.
        SceneContext::InstallSceneHook(world);
        SceneLoadResult r = SceneFile::Build(world, MAIN_SCENE, "Main.json", false);
        EXPECT_TRUE(r.ok) << r.error;
        // Building the scene is told not to wake anything on its own here: the hooks run over the
        // finished roots first, and each root is woken after them.
        world.RunSceneBuiltHooks(r.roots);
        for (SceneObject* root : r.roots) world.Wake(*root);
        return world.Find("BootStrap")->GetComponent<SceneContext>();
    }
    World world;
    // Collects what is logged during the test, so that a test can require no errors or one exact
    // message.
    LogCapture log;
};

TEST_F(CompositionRootTest, TheFrameworkServicesAreBoundInTheirOrderWithTheirCreation) {
    DiContainer c(world);
    MonetizationInstaller::Install(c, AdsTemplate(), CheatTemplate());
    // CompleteInstallation is not called here: the bindings are complete as soon as Install
    // returns.
    ExpectBindings(c.Bindings(), FrameworkBindings());
}

TEST_F(CompositionRootTest, EagerServicesExistRightAfterInstallationAndLazyOnesOnlyOnceAsked) {
    DiContainer c(world);
    MonetizationInstaller::Install(c, AdsTemplate(), CheatTemplate());
    for (const DiBindingInfo& b : c.Bindings())
        EXPECT_FALSE(b.created) << b.concrete.name();  // binding makes nothing
    // The two templates are loaded by now, yet they do not count as objects of the scene.
    EXPECT_EQ(world.RootObjects().size(), 0u);

    c.CompleteInstallation();
    // The ads service's injection asks for its adapter set (which asks for the command channel),
    // the app-open gate (which asks for the routine player) and the priority step; the eager
    // consent service is injected with the routine player, the main-thread executor and the back
    // end's factory. Every other lazy service waits.
    const std::vector<std::type_index> askedByTheAdsService = {
        typeid(ads::AppOpenEventDispatcher),       typeid(GlobalRoutinePlayer),
        typeid(shell::ExternalCmdsService),        typeid(OryxMainThreadDispatcher),
        typeid(ads::AdsImplementationsSetBuilder), typeid(ads::RemotePriorityAndDisabling),
        typeid(consent::ConsentImplementation)};
    // Checked in both directions: an eager or asked-for service must exist, and a lazy one that
    // nobody asks for must not. The list above covers all seven lazy rows of the table, so a
    // further lazy binding either stays uncreated or has to be added there.
    for (const DiBindingInfo& b : c.Bindings()) {
        bool asked = std::find(askedByTheAdsService.begin(), askedByTheAdsService.end(), b.concrete) !=
                     askedByTheAdsService.end();
        EXPECT_EQ(b.created, b.nonLazy || asked) << b.concrete.name();
    }
    EXPECT_EQ(c.Resolve<AppConfigProvider>()->AppConfig().AppId,
              "com.quillfable.pavlette");  // the shipped file
    // Looked up in the world, not in the container, to show that the component sits on a scene
    // object of its own, named after its type and already awake.
    auto* focus = world.FindObjectOfType<ApplicationEventService>();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->GetSceneObject()->Name(), "ApplicationEventService");
    EXPECT_TRUE(focus->IsAwake());
    // Asks without resolving, since Resolve could make the instance and hide that it was missing.
    EXPECT_TRUE(c.HasInstance<ISignalService>());

    GlobalRoutinePlayer* player = c.Resolve<GlobalRoutinePlayer>();
    ASSERT_NE(player, nullptr);
    // The container's instance and the one in the world must be the same object, not two players
    // side by side.
    EXPECT_EQ(world.FindObjectOfType<GlobalRoutinePlayer>(), player);
    EXPECT_EQ(player->GetSceneObject()->Name(), "GlobalRoutinePlayer");
    EXPECT_EQ(world.FindObjectsOfType<OryxMainThreadDispatcher>().size(), 1u);
}

TEST_F(CompositionRootTest, TheConsentServiceIsOneInstanceForItsContractsAndTakesPartInTheInitialisePass) {
    DiContainer c(world);
    MonetizationInstaller::Install(c, AdsTemplate(), CheatTemplate());
    c.CompleteInstallation();
    auto* service = c.Resolve<consent::ConsentService>();
    ASSERT_NE(service, nullptr);
    // The address of an interface part may differ from that of the whole object, so the service is
    // cast to each interface before comparing. A separate instance behind either contract would
    // fail here.
    EXPECT_EQ(c.Resolve<consent::IConsentService>(), static_cast<consent::IConsentService*>(service));
    EXPECT_EQ(c.Resolve<consent::IConsentServiceDebug>(), static_cast<consent::IConsentServiceDebug*>(service));
    ASSERT_NE(service->Implementation(), nullptr) << "made when the service was injected";
    bool initializable = false;
    // Found by its type, not its position, so this test does not depend on the binding order. If
    // the binding is missing the flag stays false and the check fails.
    for (const DiBindingInfo& b : c.Bindings())
        if (b.concrete == std::type_index(typeid(consent::ConsentService))) initializable = b.initializable;
    EXPECT_TRUE(initializable);
}

TEST_F(CompositionRootTest, TheConsentBackEndIsMadeByTheBoundFactoryAsItIsSetBeforeInjection) {
    for (bool editorDummy : {false, true}) {
        SCOPED_TRACE(editorDummy ? "editor dummy" : "UMP");
        // A new container for each round, so the choice made in the first does not carry over to
        // the second.
        DiContainer c(world);
        MonetizationInstaller::Install(c, AdsTemplate(), CheatTemplate());
        // Resolving makes the factory before installation is completed, and the consent service is
        // later injected with this same instance. After CompleteInstallation the setting would
        // come too late, as the back end is made during injection.
        c.Resolve<consent::ConsentImplementation>()->SetUseEditorDummy(editorDummy);
        c.CompleteInstallation();
        consent::IConsentImplementation* backEnd = c.Resolve<consent::ConsentService>()->Implementation();
        EXPECT_EQ(dynamic_cast<consent::ConsentService::EditorDummyImplementation*>(backEnd) != nullptr,
                  editorDummy);
        // Together with the check above this requires exactly one of the two kinds: the dummy when
        // it is asked for, the AdMob one otherwise.
        EXPECT_EQ(dynamic_cast<consent::AdmobConsentImplementation*>(backEnd) != nullptr, !editorDummy);
    }
}

TEST_F(CompositionRootTest, TheMainThreadExecutorResolvedTwiceIsOneWorkingDispatcher) {
    DiContainer c(world);
    MonetizationInstaller::Install(c, AdsTemplate(), CheatTemplate());
    c.CompleteInstallation();
    IMainThreadExecutor* first = c.Resolve<IMainThreadExecutor>();
    IMainThreadExecutor* second = c.Resolve<IMainThreadExecutor>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    // Equal pointers alone would not show a second dispatcher left in the world, so the world is
    // searched as well.
    std::vector<OryxMainThreadDispatcher*> dispatchers = world.FindObjectsOfType<OryxMainThreadDispatcher>();
    ASSERT_EQ(dispatchers.size(), 1u);
    EXPECT_EQ(static_cast<IMainThreadExecutor*>(dispatchers[0]), first);
    EXPECT_EQ(dispatchers[0]->GetSceneObject()->Name(), "OryxMainThreadDispatcher");

    int ran = 0;
    // The work is handed over here, and one step of the world must be enough to have run it, once.
    first->ExecuteInMainThread([&] { ++ran; });
    world.Step(0.016);
    EXPECT_EQ(ran, 1);
}

TEST_F(CompositionRootTest, InterfacesResolveToTheConcreteInstance) {
    DiContainer c(world);
    MonetizationInstaller::Install(c, AdsTemplate(), CheatTemplate());
    c.CompleteInstallation();
    AppConfigProvider* provider = c.Resolve<AppConfigProvider>();
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(c.Resolve<IAppConfigProvider>(), static_cast<IAppConfigProvider*>(provider));
    EXPECT_EQ(c.Resolve<AppConfigProvider>(), provider);
    // The type behind an interface is found by casting down, because neither of these two classes
    // can be resolved directly.
    EXPECT_NE(dynamic_cast<SignalService*>(c.Resolve<ISignalService>()), nullptr);
    EXPECT_NE(dynamic_cast<OryxMainThreadDispatcher*>(c.Resolve<IMainThreadExecutor>()), nullptr);
    ads::AdsService* ads = c.Resolve<ads::AdsService>();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(c.Resolve<ads::IAdsService>(), static_cast<ads::IAdsService*>(ads));
    EXPECT_EQ(c.Resolve<ads::IAdsDebugInfo>(), static_cast<ads::IAdsDebugInfo*>(ads));
    EXPECT_EQ(ads->GetSceneObject()->Name(), "AdsService(Clone)");  // a live copy of the template
    EXPECT_NE(dynamic_cast<ads::AppOpenEventDispatcher*>(c.Resolve<ads::IAppOpenEventDispatcher>()), nullptr);
    // Bound through their interfaces only.
    EXPECT_FALSE(c.IsBound<SignalService>());
    EXPECT_FALSE(c.IsBound<OryxMainThreadDispatcher>());
    EXPECT_FALSE(c.IsBound<ads::AppOpenEventDispatcher>());
}

TEST_F(CompositionRootTest, TheMainSceneBindsTheInstallerFirstForTheInitialisePassThenTheFramework) {
    SceneContext* context = BuildMainScene();
    ASSERT_TRUE(context->IsInstalled()) << context->InstallError();
    // A copy of the bindings as they are before the first step.
    std::vector<DiBindingInfo> bindings = context->Container()->Bindings();
    ASSERT_FALSE(bindings.empty());
    EXPECT_EQ(bindings[0].concrete, std::type_index(typeid(shell::BootStrapInstaller)));
    EXPECT_EQ(bindings[0].contracts, Types{});  // only IInitializable, which is no slot
    EXPECT_TRUE(bindings[0].initializable);
    // The installer is a component of the scene, so the container is given it ready-made and does
    // not create it.
    EXPECT_EQ(bindings[0].source, DiSource::Instance);
    // Leaves out the installer's own binding; the rest must match the same table as a direct
    // installation, in the same order.
    ExpectBindings(std::vector<DiBindingInfo>(bindings.begin() + 1, bindings.end()), FrameworkBindings());
    EXPECT_TRUE(context->Container()->HasInstance<IAppConfigProvider>());

    // The initialise pass has not been waited for until now: this step must run it and so start
    // the ads service.
    world.Step(0.016);
    EXPECT_TRUE(context->Container()->HasRunInitializePass());
    // Read from the container again, as the copy taken above still shows the state before the
    // step.
    EXPECT_TRUE(context->Container()->Bindings()[0].created);  // the pass reached the installer
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The initialise pass started the ads service once, with these formats in this order.
    auto* adsService = context->Container()->Resolve<ads::AdsService>();
    ASSERT_NE(adsService, nullptr);
    EXPECT_EQ(adsService->PreparedTypes(), (std::vector<ads::AdsType>{ads::AdsType::AppOpen, ads::AdsType::Banner,
                                                                      ads::AdsType::Interstitial, ads::AdsType::Reward}));
    EXPECT_TRUE(adsService->IsBannerPaused());  // Init keeps banners off until the game asks
    // The store's house ad, made on the template's view, is in use at once.
    ASSERT_EQ(adsService->ImplementationsToTrack().size(), 1u);
    // The list keeps ownership; this pointer is only borrowed for the checks that follow.
    auto* house = dynamic_cast<ads::BackFillImplementation*>(adsService->ImplementationsToTrack()[0].get());
    ASSERT_NE(house, nullptr);
    EXPECT_TRUE(house->IsReadyForShow(ads::AdsType::Reward));
    // Ready does not mean ready for every format: the house ad can stand in for a reward ad but
    // not for a rewarded interstitial.
    EXPECT_FALSE(house->IsReadyForShow(ads::AdsType::RewardedInterstitial));
    world.Step(0.016);
    // Started once: a second Init would have put the house ad in use twice. (The priority step
    // may have put AdMob in front of it by now.)
    const auto& used = adsService->ImplementationsToTrack();
    // Counts only the house ads, as the cast gives null for any other implementation. The size of
    // the list is left open because another network may have joined it during the second step.
    EXPECT_EQ(std::count_if(used.begin(), used.end(),
                            [](const auto& impl) { return dynamic_cast<ads::BackFillImplementation*>(impl.get()); }),
              1);
}

TEST_F(CompositionRootTest, AMissingConfigurationFailsTheInstallationNamingTheResource) {
    // An empty folder takes the place of the resources, so the configuration file cannot be found
    // in it.
    const fs::path root = fs::temp_directory_path() / ("pavlette_composition_" + std::to_string(::getpid()));
    fs::create_directories(root);
    // Loaded once per world, so the scene still finds them.
    ASSERT_NE(AdsTemplate(), nullptr);
    ASSERT_NE(CheatTemplate(), nullptr);
    // The root is static and shared by all tests of the process. Between here and the line that
    // sets it back there is no ASSERT, so a failed check cannot leave the empty folder in place
    // for later tests.
    Resources::SetRoot(root);
    SceneContext* context = BuildMainScene();
    Resources::SetRoot(Resources::AssetsDir() / "Resources");
    // The folder can go before the checks, as only its path is needed for the expected text.
    fs::remove_all(root);

    const std::string error =
        "AppConfig/com.quillfable.pavlette: configuration resource not found under " + root.string();
    EXPECT_FALSE(context->IsInstalled());
    EXPECT_EQ(context->InstallError(), error);
    // The whole list is compared: the failure must be logged once, with the context's object named
    // in front, and must bring no further errors after it.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{
                  "SceneContext on object 'BootStrap': the scene's installation failed: " + error});
}

}  // namespace
