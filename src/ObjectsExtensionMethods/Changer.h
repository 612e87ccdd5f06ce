#pragma once
// A changer moves one value of its object from a start to a final value
// over `requiredTime` seconds of scaled time, one step a frame while it is
// enabled, and on reaching the final value switches itself off, raises
// Finished and sends its final message. Idle = disabled, running = enabled.
// Changers are found or added on their object and launched by
// TransformExtensionsClass, and stay on the object for its lifetime, so a
// later call of the same kind reuses (and restarts) the same changer.
//
// The final message is kept across launches: a reused changer sends the
// last message set on it at every later finish, until another is set.
// Finished subscribers and the message receiver run inside the changer's
// step, after it went idle, and may launch it again.
//
// The per-frame steps allocate nothing.
#include <string>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Ref.h"
#include "Platform/Reflection/Argument.h"

namespace ObjectsExtensionMethods {

class Changer : public Platform::Behaviour {
  PLATFORM_OBJECT(Changer, Platform::Behaviour)

 public:
  float requiredTime = 0;
  float changingTime = 0;
  Platform::Ref<Platform::GameObject> finalMsgObject;
  std::string finalMsgName;
  Platform::Argument finalMsgValue;
  Platform::SendMessageOptions finalMsgOptions = Platform::SendMessageOptions::RequireReceiver;

  // Raised by Finish with the changer as sender.
  Platform::Event<Changer*>& Finished() { return finished_; }

  // Restarts the change from changingTime 0; the step runs from the next
  // frame on (also when launched during a frame's Update).
  virtual void Launch();
  // Goes idle where it is: no event, no message.
  void Stop();
  // Goes idle, raises Finished, then sends the final message when its
  // object is alive and a name is set.
  void Finish();
  void SetFinalMessage(Platform::GameObject* gameObject, std::string methodName, Platform::Argument value = {},
                       Platform::SendMessageOptions options = Platform::SendMessageOptions::RequireReceiver);

 protected:
  virtual void OnFinished();
  // Adds the frame's scaled time to changingTime; false in the frame of the
  // launch, whose step is still to come.
  bool Advance();

 private:
  Platform::Event<Changer*> finished_;
  int64_t launchFrame_ = -1;
};

}  // namespace ObjectsExtensionMethods
