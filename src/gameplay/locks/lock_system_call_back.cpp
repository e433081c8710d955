/*
 * Publishes the lock base's texts, event lists, solved flag and operations by name; the operations
 * are pure virtual, so a call through these pointers lands in the derived lock's override.
 */
#include "gameplay/locks/lock_system_call_back.h"

#include "platform/reflect/type_builder.h"

void LockSystemCallBack::Reflect(Platform::TypeBuilder<LockSystemCallBack>& type) {
  using C = LockSystemCallBack;
  type.Field("successMessageText", &C::successMessageText, "\"ACCESS GRANTED\"")
      .Field("failMessageText", &C::failMessageText, "\"ACCESS DENIED\"")
      .Field("onAccessGranted", &C::onAccessGranted)
      .Field("onAccessDenied", &C::onAccessDenied)
      .Field("isAccessGuarenteed", &C::isAccessGuarenteed)
      .Operation("AccessDenied", &C::AccessDenied)
      .Operation("AccessGranted", &C::AccessGranted)
      .Operation("AddInput", &C::AddInput);
}
