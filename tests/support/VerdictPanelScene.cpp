/*
 * Puts the verdict panel alone in a scene and can swap the engine's verdict service for one that
 * answers at once. Register stores the recipe; once that scene is started, ShowReport installs the
 * canned service and clicks the panel's button, which asks it.
 */
#include "support/VerdictPanelScene.h"

#include "editor/LevelEditor.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UiBox.h"
#include "scenes/UiLayer.h"
#include "scenes/VerdictPanel.h"
#include "scenes/WidgetBuilder.h"
#include "services/Localization.h"
#include "support/ComponentOf.h"

namespace {
// A verdict that is in the moment it is asked for.
class CannedVerdicts : public VerdictService {
public:
    explicit CannedVerdicts(Report canned) : report(std::move(canned)) {}
    // Copies the report instead of moving it, so a Start after a Cancel still has one to give.
    void Start(const std::string&, int) override { result = report; }
    void Cancel() override { result.reset(); }
    bool Running() const override { return false; }
    float Progress() const override { return result ? 1.0f : 0.0f; }
    const std::optional<Report>& Result() const override { return result; }
    void Pump(const Budget&) override {}

private:
    Report report;
    std::optional<Report> result;
};
}  // namespace

void VerdictPanelScene::Serve(Scene& scene, VerdictService::Report report) {
    scene.GetEngine().SetVerdicts(std::make_unique<CannedVerdicts>(std::move(report)));
}

void VerdictPanelScene::ShowReport(Scene& scene, VerdictService::Report report) {
    // The service has to be in place before the click, since the click is what asks for a verdict.
    Serve(scene, std::move(report));
    ComponentOf<Button>(*scene.Find("VerdictStart")).Click();
}

void VerdictPanelScene::Register(Engine& engine, std::function<EditorBoard()> board) {
    // The board function is captured by value because the scene may be built after Register has
    // returned.
    engine.RegisterScene(kName, [board](Scene& scene) {
        scene.CreateObject("Localization").AddComponent<Localization>();  // the scene the game starts in
        GameObject& window = scene.CreateObject("Window");
        window.AddComponent<UiBox>().rect = WidgetBuilder::Fill();
        const UiRect right{{1, 0.5f}, {1, 0.5f}, {-2 * WidgetBuilder::kUnit, 0}};
        VerdictPanel::Build(scene, window, right, board, UiLayer::Panel);
    });
}

EditorBoard VerdictPanelScene::QuickBoard() {
    LevelEditor editor;
    editor.Rect({4, 4}, {30, 43}, LevelEditor::Paint::Ground);
    // Both balls stand right of the painted block, which ends at x = 30.
    editor.PlaceEnemy({45, 20}, EnemyKind::Ball);
    editor.PlaceEnemy({50, 30}, EnemyKind::Ball);
    return editor.Board();
}
