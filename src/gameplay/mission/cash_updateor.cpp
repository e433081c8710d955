#include "gameplay/mission/cash_updateor.h"

#include <string>

#include "framework/save_system/save_data.h"
#include "platform/reflect/type_builder.h"

using MirelGames::Briskwork::Controllers::SaveData;

void CashUpdateor::Reflect(Platform::TypeBuilder<CashUpdateor>& type) {
  type.Field("cashText", &CashUpdateor::cashText)
      .Operation("UpdateText", &CashUpdateor::UpdateText);
}

void CashUpdateor::UpdateText() {
  // Before the save file is read there is no count to show: the text keeps what it has.
  if (!cashText || !SaveData::Instance) return;
  cashText->text = std::to_string(SaveData::Instance->Coins);
}
