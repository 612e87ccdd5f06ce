/*
 * Puts the two strings it is given into the row's labels; a label that is not set is skipped.
 */
#include "Windows/DiaryWindowRecord.h"

namespace Windows {

REGISTER_TYPE(DiaryWindowRecord) {
  type.Field("headerText", &DiaryWindowRecord::headerText)
      .Field("descriptionText", &DiaryWindowRecord::descriptionText);
}

void DiaryWindowRecord::Init(const std::string& header, const std::string& description) {
  if (headerText) headerText->SetText(header);
  if (descriptionText) descriptionText->SetText(description);
}

}  // namespace Windows
