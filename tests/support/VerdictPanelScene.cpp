#include "support/VerdictPanelScene.h"

#include "editor/LevelEditor.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UiBox.h"
#include "scenes/UiLayer.h"
#include "scenes/VerdictPanel.h"
#include "scenes/WidgetBuilder.h"
#include "services/Localization.h"

void VerdictPanelScene::Register(Engine& engine, std::function<EditorBoard()> board) {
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
    editor.PlaceEnemy({45, 20}, EnemyKind::Ball);
    editor.PlaceEnemy({50, 30}, EnemyKind::Ball);
    return editor.Board();
}
