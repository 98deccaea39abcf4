// The captions that the handlers set on Label2, in Windows-1254 as the
// check's texts; the form description holds every other caption.
#pragma once

#include <string_view>

#include "windows1254_literal.h"

namespace uyum::ui {

using uyum::literals::operator""_w1254;

// Over the pane while it shows a check's report.
inline constexpr std::string_view ReportCaption = "İnceleme Sonuçları"_w1254;
// While it shows the rule information.
inline constexpr std::string_view InformationCaption = " ";

}  // namespace uyum::ui
