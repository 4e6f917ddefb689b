# Resources of Quillmate III: the menu bar, the status line and the named dialogs.
# The format is described at the top of src/app/resource_file.cpp. In short:
#   Kind Name property=value ... {     a resource, named as the program asks for it
#     Kind property=value ...          a child (add '{' at the end for children of its own)
#   }
# Menu items: text (with ~X~ hot letter), command, help (context of the status line hint),
# key (the shortcut that sends the command from anywhere), param (the text at the right;
# the key's name when there is no param). A Separator is a line between groups.

MenuBar MenuBar {
  Menu text="≡" key="Alt+Space" help=1002 {
    MenuItem text="~A~bout Quillmate III…" command=100 help=1003
    MenuItem text="~V~ideo mode 25 / 43–50 lines" command=101 help=1004
    Separator
    MenuItem text="~N~otepad" command=103 help=1005
    MenuItem text="~O~rvo's List" command=104 help=1085
    MenuItem text="~S~pell checker" command=105 help=1007
    MenuItem text="~T~hesaurus" command=106 help=1008
    Separator
    MenuItem text="~C~alculator" command=107 help=1090
    MenuItem text="Ca~l~endar" command=108 help=1091
  }
  Menu text="~F~ile" help=1009 {
    MenuItem text="~N~ew story…" command=112 help=1086
    MenuItem text="~O~pen story…" command=113 help=1010
    MenuItem text="~S~ave" command=114 help=1011 key="F2"
    MenuItem text="Save ~a~s…" command=115 help=1012
    MenuItem text="~C~lose story" command=116 help=1013
    Menu text="Story fi~l~es" help=1087 {
      MenuItem text="~R~ename…" command=119 help=1088
      MenuItem text="~C~opy…" command=118 help=1089
      MenuItem text="~D~elete…" command=120 help=1014
      MenuItem text="Re~s~tore from backups…" command=121 help=1015
    }
    Separator
    MenuItem text="Open ~t~ext file…" command=122 help=1016
    MenuItem text="~E~xport…" command=123 help=1017
    MenuItem text="~P~rint…" command=124 help=1019
    Separator
    MenuItem text="Change ~d~irectory…" command=125 help=1018
    MenuItem text="S~h~ell" command=126 help=1020
    MenuItem text="E~x~it" command=127 help=1021 key="Alt+X"
  }
  Menu text="~E~dit" help=1022 {
    MenuItem text="~U~ndo" command=23 help=1023
    Separator
    MenuItem text="Cu~t~" command=20 help=1024
    MenuItem text="~C~opy" command=21 help=1025
    MenuItem text="~P~aste" command=22 help=1026
    MenuItem text="C~l~ear" command=24 help=1028
    MenuItem text="Show clip~b~oard" command=128 help=1027
    Separator
    MenuItem text="~F~ind…" command=129 help=1029
    MenuItem text="~R~eplace…" command=130 help=1030
    MenuItem text="~S~earch again" command=131 help=1031
  }
  Menu text="~Q~uestions" help=1035 {
    MenuItem text="~P~revious question" command=132 help=1036 param="Ctrl+Left"
    MenuItem text="~N~ext question" command=133 help=1037 param="Ctrl+Right"
    MenuItem text="~S~elect question…" command=134 help=1038
    Separator
    MenuItem text="~F~ollow-ups:" command=358 help=1039 param=" One  "
    MenuItem text="Sa~v~e answer" command=140 help=1040
    Separator
    Menu text="~C~haracters" help=1041 {
      MenuItem text="~P~rotagonists" command=141 help=1042
      MenuItem text="~A~ntagonists" command=142 help=1043
      MenuItem text="~L~ove interests" command=143 help=1044
      MenuItem text="A~d~ditional characters" command=144 help=1045
    }
  }
  Menu text="~C~onflict" help=1092 {
    MenuItem text="~C~haracters…" command=145 help=1093
    MenuItem text="~T~op sheet…" command=147 help=1095
    MenuItem text="~3~-Act outline…" command=148 help=1096
    MenuItem text="~P~lot pad…" command=146 help=1094
    MenuItem text="~Q~uickCheck…" command=152 help=1115
    Separator
    Menu text="Character ~b~ank" help=1097 {
      MenuItem text="Open ~n~ew…" command=188 help=1106
      MenuItem text="~O~pen…" command=189 help=1107
      MenuItem text="~S~ave" command=190 help=1108
      MenuItem text="Save ~a~s…" command=191 help=1109
    }
    Menu text="Plot b~a~nk" help=1098 {
      MenuItem text="Open ~n~ew…" command=184 help=1102
      MenuItem text="~O~pen…" command=185 help=1103
      MenuItem text="~S~ave" command=186 help=1104
      MenuItem text="Save ~a~s…" command=187 help=1105
    }
  }
  Menu text="~V~iew" help=1046 {
    MenuItem text="~O~utline" command=153 help=1047
    MenuItem text="~D~ialog file" command=154 help=1048
    MenuItem text="Character ~l~ist" command=165 help=1066
    Menu text="Character ~n~otes" help=1065 {
      MenuItem text="~P~rotagonist" command=156 help=1050
      MenuItem text="~A~ntagonist" command=157 help=1051
      MenuItem text="~L~ove interest" command=158 help=1052
      MenuItem text="A~d~ditional" command=159 help=1053
    }
    Menu text="~P~rofiles" help=1049 {
      MenuItem text="~P~rotagonist" command=172 help=1067
      MenuItem text="~A~ntagonist" command=173 help=1068
      MenuItem text="~L~ove interest" command=174 help=1069
      MenuItem text="A~d~ditional" command=175 help=1070
    }
    Separator
    MenuItem text="P~l~ot notes" command=160 help=1054
    MenuItem text="~3~-Act outline" command=161 help=1055
    MenuItem text="~A~udience detail" command=162 help=1056
    MenuItem text="~S~ettings" command=163 help=1063
    MenuItem text="S~y~nopsis" command=164 help=1057
    MenuItem text="No~t~epad" command=170 help=1058
    Separator
    MenuItem text="~Q~uickCheck summary" command=171 help=1116
    MenuItem text="Ca~l~endar year" command=176 help=1118
  }
  Menu text="~R~eveals" help=1110 {
    MenuItem text="~O~pen Reveals…" command=192 help=1111
    MenuItem text="~S~ave Reveals as story…" command=194 help=1112
    MenuItem text="~C~lose Reveals" command=195 help=1113
  }
  Menu text="~W~indow" help=1071 {
    MenuItem text="~N~ew question window" command=177 help=1072
    MenuItem text="~4~-way split" command=178 help=1073
    Separator
    MenuItem text="~S~ize/Move" command=6 help=1074
    MenuItem text="~Z~oom" command=5 help=1075 key="F5"
    MenuItem text="~T~ile" command=25 help=1076
    MenuItem text="C~a~scade" command=26 help=1077
    MenuItem text="Ne~x~t" command=7 help=1078 key="F6"
    MenuItem text="~P~revious" command=8 help=1079 key="Shift+F6"
    MenuItem text="~C~lose" command=4 help=1080 key="Alt+F3"
  }
  Menu text="~O~ptions" help=1032 {
    MenuItem text="~O~ptions…" command=373 help=1119
    MenuItem text="~E~ditor key map" command=111 help=1101
    MenuItem text="~P~rinter setup…" command=374 help=1120
    Separator
    MenuItem text="~R~ecord macro…" command=382
    MenuItem text="~P~lay macro…" command=381
    Separator
    MenuItem text="Re-read ~c~onfiguration" command=300
    MenuItem text="Co~m~press the data file" command=117 help=1117
  }
}

# The keys at the left of the bottom row; the hint of the highlighted item follows them.
# A StatusKey without a command only labels its key: Ctrl+Left and Ctrl+Right belong to the
# focused window (question windows move between questions, editors between words).
# name is the key as shown, when it is not the key's own name. A key with a context is shown
# only while the focused window has that help context: F3 Summary while QuickCheck runs.
StatusLine StatusLine {
  StatusKey key="F1" text="Help" command=9
  StatusKey key="F2" text="Save" command=114
  StatusKey key="F3" text="Summary" command=5002 context=3124
  StatusKey key="F10" text="Menu" command=3
  StatusKey key="Alt+X" text="Exit" command=127
  StatusKey key="Ctrl+Left" name="Ctrl+←/→" text="Prev/Next question"
}

# Command 100: who made the program.
Dialog CreditsDialog title="About Quillmate III" bounds="0 0 52 14" centered=1 help=2070 {
  StaticText bounds="2 2 48 1" align=center text="Quillmate III"
  StaticText bounds="2 4 48 1" align=center text="A story development assistant"
  StaticText bounds="2 5 48 1" align=center text="for screenwriters and novelists"
  StaticText bounds="2 7 48 1" align=center text="Questions, characters, a three-act outline,"
  StaticText bounds="2 8 48 1" align=center text="QuickCheck and reports for every story."
  Button bounds="20 10 12 2" text="~O~K" command=10 default=1 help=2037
}

# The editor's find and replace dialogs (Edit menu, commands 129 and 130). Each TCInputLine
# and CheckBox names the field of the search it edits: find, replace, case, words,
# backward, prompt, all. Enter in a line or OK searches; Esc or Cancel leaves.
Dialog FindDialog title="Find" bounds="0 0 56 12" centered=1 help=1029 {
  TCInputLine bounds="2 2 50 1" maxlen=80 field=find text="~T~ext to find:"
  CheckBox bounds="2 4 26 1" text="~C~ase sensitive" field=case
  CheckBox bounds="2 5 26 1" text="~W~hole words only" field=words
  CheckBox bounds="2 6 26 1" text="Search ~b~ackward" field=backward
  Button bounds="14 8 12 1" text="~O~K" command=10 default=1
  Button bounds="30 8 12 1" text="Cancel" command=11
}
Dialog ReplaceDialog title="Replace" bounds="0 0 56 16" centered=1 help=1030 {
  TCInputLine bounds="2 2 50 1" maxlen=80 field=find text="~T~ext to find:"
  TCInputLine bounds="2 5 50 1" maxlen=80 field=replace text="~N~ew text:"
  CheckBox bounds="2 7 26 1" text="~C~ase sensitive" field=case
  CheckBox bounds="2 8 26 1" text="~W~hole words only" field=words
  CheckBox bounds="2 9 26 1" text="Search ~b~ackward" field=backward
  CheckBox bounds="29 7 24 1" text="~P~rompt on replace" field=prompt
  CheckBox bounds="29 8 24 1" text="Replace ~a~ll" field=all
  Button bounds="14 12 12 1" text="~O~K" command=10 default=1
  Button bounds="30 12 12 1" text="Cancel" command=11
}

# The editor's options, asked for by the editor kit (Ctrl+Q O in an editor). The tab size
# is one of the combo's entries: typing picks by prefix, Space steps, Down drops the list.
Dialog LclEdOptDlg title="Editor options" bounds="0 0 46 14" centered=1 help=1101 {
  TCInputLine bounds="3 2 5 1" maxlen=2 field=tabSize text="~T~ab size:"
  TCombo bounds="8 2 1 1" flags=1 items="2|3|4|5|6|7|8"
  CheckBox bounds="3 5 38 1" field=autoIndent text="~A~uto indent"
  CheckBox bounds="3 6 38 1" field=overwrite text="~O~verwrite mode"
  Button bounds="8 10 12 1" text="~O~K" command=10 default=1 help=2037
  Button bounds="26 10 12 1" text="Cancel" command=11 help=2038
}

# Opening a story name that does not exist creates it: the story type to create it with.
Dialog NewStoryTypeDialog title="New Story Type" bounds="0 0 40 12" centered=1 help=2059 {
  StaticText bounds="2 1 36 1" text="No such story yet. Create it as:"
  RadioButtons bounds="8 3 22 4" field=storyType selected=0 {
    Item text="~S~creenplay"
    Item text="~N~ovel"
  }
  Button bounds="6 8 12 1" text="~O~K" command=10 default=1 help=2037
  Button bounds="22 8 12 1" text="Cancel" command=11 help=2038
}
