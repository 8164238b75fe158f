// The frame of a standard panel (a popup's window): a title that can follow language changes, a
// content container, and the callbacks run once the panel has been hidden. A subclass decides how
// the panel shows, hides and shows its title. A component on the root of a panel template, owned
// by that object; main thread only.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "ui/LanguageListener.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::engine {
class GameObject;
}

namespace Tamblewood::UI::StandardUI {

class StandardPanelBase : public tw::engine::Component {
public:
    using AdditionalInfo = std::vector<std::any>;

    // Each acts once: the title, the additional information, then onPanelRequestToHide joins the
    // after-hide callbacks. Later calls change nothing.
    void InitPanel_LocalizedTitle(const std::string& titleStrKey,
                                  const std::vector<std::string>& titleStrParams,
                                  const AdditionalInfo& additionalInfo,
                                  std::function<void()> onPanelRequestToHide);
    void InitPanel(const std::optional<std::string>& titleStr, const AdditionalInfo& additionalInfo,
                   std::function<void()> onPanelRequestToHide);

    // An empty key (or text) hides the title. A localized title follows later language changes.
    void SetLocalizedTitle(const std::string& key, const std::vector<std::string>& params);
    void SetTitle(const std::string& text);
    void HideTitle();
    void ShowTitle();
    void OnLangChanged();

    // Runs every after-hide callback.
    void AfterHidePanelAction();
    int AddAfterHidePanelListener(std::function<void()> callback);
    void RemoveAfterHidePanelListener(int id);

    bool GetIsReadyToDestroy() const { return isReadyToDestroy; }
    bool GetIsTitleShown() const { return isTitleShown; }
    tw::engine::GameObject* GetContentContainerTransform() const { return contentContainerTransform.Get(); }

    virtual void SetAdditionalInfo(const AdditionalInfo& additionalInfo) = 0;
    virtual void SetTitleActive(bool isActive) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;

    // Set in the template.
    tw::engine::Ref<tw::engine::GameObject> contentContainerTransform;
    tw::engine::Ref<tw::ui::TextLabel> titleText;

protected:
    bool isReadyToDestroy = false;

private:
    void ForgetTitleRegistration();

    tw::engine::Event<> AfterHidePanelEvent;
    tw::ui::LanguageManager::LabelKeyList labelToKeyDict;
    tw::ui::LanguageManager::LabelParamsMap labelToParamsDict;
    tw::ui::LanguageListener langChangedListener;
    bool isTitleShown = false;
    bool isInitialized = false;
};

// The Rirudadi Zoriva panel: shows and hides its own object and its title label.
class LCGeneralPanel : public StandardPanelBase {
public:
    void SetAdditionalInfo(const AdditionalInfo&) override {}
    void SetTitleActive(bool isActive) override;
    void Show() override;
    // Hides the panel, marks it ready to be destroyed and runs the after-hide callbacks.
    void Hide() override;
};

}  // namespace Tamblewood::UI::StandardUI
