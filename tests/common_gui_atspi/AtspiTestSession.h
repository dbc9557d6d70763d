#pragma once
// The one session of a test process (AtspiMain.cpp).
#include <string>
#include <vector>

#include "AtspiSession.h"

namespace qen::test {

// What the listener listens for: the events a screen reader speaks from when
// focus moves, a selection changes, something appears or is renamed.
inline const std::vector<std::string> kHeardEventTypes{
    "object:state-changed:focused", "focus:", "object:state-changed:selected", "object:state-changed:showing",
    "object:property-change:accessible-name", "object:property-change:accessible-description"};

// The session, or nullptr with the reason in *why.
AtspiSession* TheSession(std::string* why);

}  // namespace qen::test
