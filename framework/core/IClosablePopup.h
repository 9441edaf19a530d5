#pragma once
// IClosablePopup: a popup the back key (Esc, a game controller's back button) can close. It is implemented by
// the component on a popup's root node, the node that carries the popup's screen-overlay Canvas, so that the
// popup on top is the one whose canvas is drawn last.

namespace isles {

class IClosablePopup {
 public:
  virtual ~IClosablePopup() = default;
  // Shown and not already on its way out.
  virtual bool IsOpen() const = 0;
  // Starts closing it, as its own close button does.
  virtual void ClosePopup() = 0;
};

}  // namespace isles
