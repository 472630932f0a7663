/*
 * Slides a button panel between two heights and remembers whether it was left open. Open and Close
 * only set a target, swap the two buttons and store the state; Update does the moving, frame by
 * frame. Start restores the stored state by placing the panel directly, without a slide.
 */
#include "game/controls/MobileButtonsPanel.h"

#include "engine/core/Prefs.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"

namespace Vexa {

void MobileButtonsPanel::Reflect(engine::TypeBuilder<MobileButtonsPanel>& t) {
    t.Field("CloseY", &MobileButtonsPanel::CloseY)
        .Field("OpenY", &MobileButtonsPanel::OpenY)
        .Field("OpenCloseSpeed", &MobileButtonsPanel::OpenCloseSpeed)
        .Field("OpenButton", &MobileButtonsPanel::OpenButton)
        .Field("CloseButton", &MobileButtonsPanel::CloseButton)
        .Method("Open", &MobileButtonsPanel::Open)
        .Method("Close", &MobileButtonsPanel::Close);
}

// Only a stored 1 means open, so a missing key or another number counts as closed.
bool MobileButtonsPanel::ButtonsPanelIsOpen() {
    return engine::Prefs::GetInt(kOpenKey, 0) == 1;
}

void MobileButtonsPanel::SetButtonsPanelIsOpen(bool open) {
    engine::Prefs::SetInt(kOpenKey, open ? 1 : 0);
}

// The two buttons are opposites: exactly one of those that are set is shown. Either may be unset.
void MobileButtonsPanel::ShowOpenButton(bool show) {
    if (engine::Button* b = OpenButton.Get()) b->gameObject()->SetActive(show);
    if (engine::Button* b = CloseButton.Get()) b->gameObject()->SetActive(!show);
}

void MobileButtonsPanel::Open() {
    TargetY = OpenY;
    ShowOpenButton(false);
    SetButtonsPanelIsOpen(true);
}

void MobileButtonsPanel::Close() {
    TargetY = CloseY;
    ShowOpenButton(true);
    SetButtonsPanelIsOpen(false);
}

// Sets up the closed state first and then overrides it if the panel was stored as open. Position
// and target are set together in both cases; if they differed, the first Update would start a
// slide.
void MobileButtonsPanel::Start() {
    ShowOpenButton(true);
    RectTR = GetComponent<engine::RectTransform>();
    // A closed panel rests at CloseY (left at its initial target it would slide open).
    TargetY = CloseY;
    if (engine::RectTransform* rt = RectTR.Get()) rt->anchoredPosition.y = CloseY;
    if (engine::Button* b = OpenButton.Get()) b->onClick.AddListener([this] { Open(); }, this);
    if (engine::Button* b = CloseButton.Get()) b->onClick.AddListener([this] { Close(); }, this);
    if (ButtonsPanelIsOpen()) {
        TargetY = OpenY;
        ShowOpenButton(false);
        if (engine::RectTransform* rt = RectTR.Get()) rt->anchoredPosition.y = OpenY;
    }
}

void MobileButtonsPanel::Update() {
    engine::RectTransform* rt = RectTR.Get();
    // The exact float comparison works because MoveTowards ends on the target itself and does not
    // pass it. At 1000 units per second a 0.016 s frame moves 16 units, so a way of 100 takes
    // seven frames, the last one covering just 4.
    if (!rt || rt->anchoredPosition.y == TargetY) return;
    rt->anchoredPosition.y = engine::Mathf::MoveTowards(rt->anchoredPosition.y, TargetY,
                                                        OpenCloseSpeed * engine::Time::deltaTime());
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::MobileButtonsPanel)
