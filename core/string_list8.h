// The list of 8-bit strings used for text files, file lists, reports and
// parsed fields throughout the program. Texts are bytes taken as they are;
// comparison ignores the case of ASCII letters unless `CaseSensitive` is set.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

enum TDuplicates { dupIgnore, dupAccept, dupError };

class EJclAnsiStringListError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class TStringList8 {
  public:
    TStringList8() = default;
    virtual ~TStringList8() = default;

    TDuplicates Duplicates = dupIgnore;
    bool CaseSensitive = false;
    char Delimiter = ',';
    char QuoteChar = '"';
    bool StrictDelimiter = false;
    char NameValueSeparator = '=';

    bool GetSorted() const { return sorted_; }
    // Switching on sorts the list first.
    void SetSorted(bool sorted);

    int Add(std::string_view text);
    int AddObject(std::string_view text, void* object);
    // Adds UTF-16 text converted to the ANSI code page.
    void Append(std::u16string_view text);
    void Insert(int index, std::string_view text);
    void InsertObject(int index, std::string_view text, void* object);
    void Delete(int index);
    void Clear();

    int GetCount() const { return static_cast<int>(items_.size()); }
    const std::string& GetString(int index) const;
    void SetString(int index, std::string_view text);
    void* GetObject(int index) const;
    void SetObject(int index, void* object);
    const std::string& operator[](int index) const { return GetString(index); }

    // Linear search from the first entry, also on a sorted list.
    int IndexOf(std::string_view text) const;
    int IndexOfName(std::string_view name) const;
    std::string GetName(int index) const;
    std::string GetValue(std::string_view name) const;
    // Binary search of a sorted list: the first equal entry, or the place
    // where the text would go.
    bool Find(std::string_view text, int& index) const;

    void Sort();
    void Exchange(int a, int b);
    void AddStrings(const TStringList8& other);
    void SetCapacity(int capacity);

    // Every entry followed by CR LF.
    std::string GetText() const;
    void SetText(std::string_view text);
    std::string GetCommaText() const;
    void SetDelimitedText(std::string_view text);

    // Raw bytes of the file through `SetText`; a file that cannot be read
    // raises std::system_error and leaves the list unchanged.
    void LoadFromFile(const std::string& path);
    // Writes `GetText`, creating or emptying the file; std::system_error on
    // failure.
    void SaveToFile(const std::string& path) const;

    // <0, 0, >0 by the list's comparison rule.
    int Compare(std::string_view a, std::string_view b) const;

  private:
    struct Item {
        std::string text;
        void* object = nullptr;
    };
    void CheckIndex(int index) const;
    void InsertItem(int index, std::string_view text, void* object);
    std::string Unquoted(std::string_view item) const;

    std::vector<Item> items_;
    bool sorted_ = false;
};

// One UTF-16 string per entry, decoded from the ANSI code page.
std::vector<std::u16string> getUnicodeStringList(const TStringList8& list);
