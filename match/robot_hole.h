#pragma once
// The hole volume of a hole: a striker or marble that reaches it stops skidding and falls in.

#include "platform/behaviour.h"

namespace ts {

class robothole : public Behaviour {
  public:
    void onTriggerEnter(Collider& other) override;
};

}  // namespace ts
