// The textbook records: the lesson list with its chapters and books, one book's pages, the
// missions of a book and the book being read. Read from the game server's replies; plain values
// that their holders own. Any thread.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/RecordFields.h"

namespace tw::classroom {

// One book of a chapter.
struct ChapterMaterial {
    std::string uuid;  // the key of every further request and of the book's cache folder
    std::string name;
    std::string bookCoverImageUrl;

    void DescribeFields(Tamblewood::Core::RecordFields& fields) {
        fields("uuid", uuid)("name", name)("bookCoverImageUrl", bookCoverImageUrl);
    }
};

struct Chapter {
    std::string name;
    std::string description;
    int id = 0;
    std::string remark;
    int orderInt = 0;  // the chapter number
    std::vector<ChapterMaterial> materials;

    void DescribeFields(Tamblewood::Core::RecordFields& fields) {
        fields("name", name)("description", description)("id", id)("remark", remark)("orderInt", orderInt)(
            "materials", materials);
    }
};

struct LessonList {
    int id = 0;
    std::string name;
    std::string remark;
    int orderInt = 0;  // 1-based display order; picks the lesson's picture
    std::vector<Chapter> chapters;

    void DescribeFields(Tamblewood::Core::RecordFields& fields) {
        fields("id", id)("name", name)("remark", remark)("orderInt", orderInt)("chapters", chapters);
    }
};

// The "result" of the lesson list reply.
struct LevelAndChapterListJson {
    std::vector<LessonList> lessonLists;  // in reply order

    void DescribeFields(Tamblewood::Core::RecordFields& fields) { fields("lessonLists", lessonLists); }
};

// One page of a book.
struct MaterialDetailContent {
    int order = 0;  // 1-based page number; 0 when the reply gave none that reads as a whole number
    std::string type;
    std::string content;
    std::string imageUrl;
    std::string imageName;  // the text after the last "/" of imageUrl
    std::string thumbnailUrl;
};

// The "result" of a book's detail reply.
struct MaterialDetailsJson {
    std::vector<MaterialDetailContent> contentLists;  // in reply order

    // The pages of the text; none for text that is not a JSON object with a "contentLists" array.
    // An order may come as a number or as a numeric string.
    static std::optional<MaterialDetailsJson> Read(const std::string& text);
    // The first page with that order, or null.
    const MaterialDetailContent* FindPage(int order) const;
};

// A text in the seven languages of the string tables, as a mission's description carries it.
struct TextbookLocalizedText {
    std::string en_US, zh_HK, zh_CN, es_MX, th_TH, ko_KR, ar_EG;

    void DescribeFields(Tamblewood::Core::RecordFields& fields) {
        fields("en_US", en_US)("zh_HK", zh_HK)("zh_CN", zh_CN)("es_MX", es_MX)("th_TH", th_TH)(
            "ko_KR", ko_KR)("ar_EG", ar_EG);
    }
};

struct TextbookImageAndText {
    TextbookLocalizedText image;
    TextbookLocalizedText text;

    void DescribeFields(Tamblewood::Core::RecordFields& fields) { fields("image", image)("text", text); }
};

struct TextbookMissionInfo {
    TextbookLocalizedText objective;
    std::vector<TextbookImageAndText> imagesAndText;

    void DescribeFields(Tamblewood::Core::RecordFields& fields) {
        fields("objective", objective)("imagesAndText", imagesAndText);
    }
};

// One mission of a book.
struct CRMaterialQuestionDetails {
    std::string uuid;        // names the mission's cache folder and file
    std::string difficulty;  // "easy", "intermediate", "hard" or "random"
    int noOfPlayers = 1;     // 1, or 2 or 4 for the shared-device game
    TextbookMissionInfo info;
    int order = 0;  // the number on its button

    void DescribeFields(Tamblewood::Core::RecordFields& fields) {
        fields("uuid", uuid)("difficulty", difficulty)("noOfPlayers", noOfPlayers)("info", info)("order",
                                                                                                 order);
    }
};

// The book being read, kept across a mission game so that the game returns to the same page.
struct ILReadingBook {
    ILReadingBook(std::string uuid, std::string name, int totalPageNum, int currentFocusPage)
        : uuid(std::move(uuid)),
          name(std::move(name)),
          totalPageNum(totalPageNum),
          currentFocusPage(currentFocusPage) {}

    std::string uuid;
    std::string name;
    int totalPageNum = 0;
    int currentFocusPage = 1;  // the page on show, 1-based
    bool isBackFromGame = false;
};

}  // namespace tw::classroom
