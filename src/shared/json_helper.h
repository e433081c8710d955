#pragma once
// Lists as JSON text. A record file cannot be a bare array, so a list travels as the object
// {"Data":[...]}.

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"
#include "platform/json/json_locator.h"
#include "platform/reflect/codec.h"
#include "platform/reflect/type_builder.h"

class JsonHelper {
 public:
  template <class T>
  struct Wrapper {
    RECORD(Wrapper)
    std::vector<T> Data;
  };

  // The "Data" list of the text. Text that is not valid JSON fails with its line and column;
  // a value of the wrong type fails with its JSON pointer.
  template <class T>
  static Platform::Result<std::vector<T>> FromJson(std::string_view json) {
    auto parsed = Platform::ParseJsonWithLocation(json, "JSON text");
    if (!parsed.ok()) return Platform::Error{parsed.error()};
    Wrapper<T> wrapper;
    Platform::ReadContext context;
    Platform::Codec<Wrapper<T>>::Read(*parsed, wrapper, context);
    if (!context.ok()) return Platform::Error{context.Describe()};
    return std::move(wrapper.Data);
  }

  // Compact text, or indented by four spaces when prettyPrint is true.
  template <class T>
  static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
    Wrapper<T> wrapper;
    wrapper.Data = array;
    const Platform::Json json = Platform::Codec<Wrapper<T>>::Write(wrapper);
    return prettyPrint ? json.dump(4) : json.dump();
  }
};

template <class T>
void JsonHelper::Wrapper<T>::Reflect(Platform::TypeBuilder<Wrapper>& type) {
  type.Field("Data", &Wrapper::Data);
}
