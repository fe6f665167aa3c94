#pragma once
// The keyboard registers PK00 to PKFF mirror the keys by their Windows virtual-key
// codes, which ladder programs were written against: a key's code names its register.
class QKeyEvent;

namespace tavo::gui {

// The virtual-key code (0 to 255) of a key event, or -1 for a key without one.
int VirtualKeyCode(const QKeyEvent& event);

}  // namespace tavo::gui
