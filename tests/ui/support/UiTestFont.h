#pragma once
#include <string>

#include "platform/display/BitmapFont.h"

// A monospaced test font: every glyph of " !".."~" is 10 x 16 points with
// an advance of 10, drawn at size 20 with a line height of 20.
inline std::string testFontXml() {
  std::string xml = R"(<?xml version="1.0"?><font><info face="test" size="20"/>
<common lineHeight="20" base="16" scaleW="256" scaleH="256" pages="1"/>
<pages><page id="0" file="test_0"/></pages><chars count="95">)";
  for (int c = 32; c < 127; ++c) {
    int i = c - 32;
    xml += "<char id=\"" + std::to_string(c) + "\" x=\"" + std::to_string((i % 16) * 10) + "\" y=\"" +
           std::to_string((i / 16) * 16) + "\" width=\"" + (c == 32 ? "0" : "10") + "\" height=\"" +
           (c == 32 ? "0" : "16") + "\" xoffset=\"0\" yoffset=\"2\" xadvance=\"10\" page=\"0\" chnl=\"15\"/>\n";
  }
  xml += R"(</chars><kernings count="1"><kerning first="65" second="86" amount="-2"/></kernings></font>)";
  return xml;
}
