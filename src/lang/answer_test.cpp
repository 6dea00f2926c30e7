// Reading an expect call's evaluated arguments as an answer test.
#include "lang/answer_test.h"

#include "lang/executor.h"
#include "lang/values.h"

namespace qx::lang {

AnswerTest answer_test_of(Node& call) {
    const CallArguments arguments = arguments_of(call);
    return AnswerTest{std::string(text_of(arguments[0])), static_cast<char>(char_of(arguments[1])), call.line};
}

}  // namespace qx::lang
