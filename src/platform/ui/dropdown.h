#pragma once
// A drop-down list: shows the chosen option in `captionText`; a tap opens the list of options
// over everything (a canvas of its own, with a transparent blocker behind it that closes the
// list when tapped); tapping an option chooses it and closes the list.

#include <string>
#include <vector>

#include "platform/core/event_list.h"
#include "platform/core/object.h"
#include "platform/ui/selectable.h"

namespace Platform {

class GameObject;
class Text;

class Dropdown : public Selectable {
  COMPONENT(Dropdown, Selectable)

 public:
  // The sorting order of an open list's canvas: above the game's own canvases.
  static constexpr int kListSortingOrder = 30000;

  std::vector<std::string> options;
  Ref<Text> captionText;
  float itemHeight = 40.0f;  // canvas units per option in the open list
  // Runs with the new index whenever the value changes, except through SetValueWithoutNotify.
  EventList<int> onValueChanged;

  // The chosen option's index.
  int value() const { return value_; }
  // Clamped to the options (0 when there are none); notifies only on a change.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  // Writes the chosen option into captionText (after options were changed in code).
  void RefreshShownValue();
  void AddOptions(const std::vector<std::string>& more);
  void ClearOptions();

  // Opens / closes the list.
  void Show();
  void Hide();
  bool IsExpanded() const;
  // The root object of the open list; null when closed.
  GameObject* listObject() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { Hide(); }
  void OnPointerClick() override;

 private:
  int Constrain(int value) const;
  void Set(int value, bool notify);

  int value_ = 0;
  Ref<GameObject> list_;
};

}  // namespace Platform
