/*
 * Runs the life cycle of a timed change: Launch resets the clock and enables the component,
 * Advance adds frame time, and Stop or Finish disables it. The frame number stored by Launch lets
 * Advance leave the launch frame out.
 */
#include "ObjectsExtensionMethods/Changer.h"

#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Time/Time.h"

namespace ObjectsExtensionMethods {

REGISTER_TYPE(Changer) {
  type.Field("requiredTime", &Changer::requiredTime)
      .Field("changingTime", &Changer::changingTime)
      .Field("finalMsgObject", &Changer::finalMsgObject)
      .Field("finalMsgName", &Changer::finalMsgName)
      .Method("Launch", &Changer::Launch)
      .Method("Stop", &Changer::Stop)
      .Method("Finish", &Changer::Finish);
}

void Changer::Launch() {
  changingTime = 0;
  const Platform::Engine* engine = Platform::Engine::TryCurrent();
  // -1 means there is no frame to skip, so after a launch outside a frame the first step counts.
  launchFrame_ = engine && engine->InFrame() ? Platform::Time::frameCount() : -1;
  SetEnabled(true);
}

void Changer::Stop() { SetEnabled(false); }

void Changer::Finish() {
  changingTime = 0;
  // Going idle comes before the notifications, so a Launch made by a subscriber or the receiver is
  // not undone here.
  SetEnabled(false);
  OnFinished();
  // Read after OnFinished, so a final message set by a subscriber is the one sent.
  Platform::GameObject* target = finalMsgObject.get();
  if (target && !target->IsDestroying() && !finalMsgName.empty())
    target->SendMessage(finalMsgName, finalMsgValue, finalMsgOptions);
}

void Changer::SetFinalMessage(Platform::GameObject* gameObject, std::string methodName, Platform::Argument value,
                              Platform::SendMessageOptions options) {
  finalMsgObject = gameObject;
  finalMsgName = std::move(methodName);
  finalMsgValue = std::move(value);
  finalMsgOptions = options;
}

void Changer::OnFinished() { finished_.Invoke(this); }

bool Changer::Advance() {
  if (launchFrame_ >= 0 && launchFrame_ == Platform::Time::frameCount()) return false;
  launchFrame_ = -1;
  changingTime += Platform::Time::deltaTime();
  return true;
}

}  // namespace ObjectsExtensionMethods
